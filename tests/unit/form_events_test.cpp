// The main window's events as the window reports them: the pointer leaving a
// control or group, the focus leaving a field, a key released, the group
// bar's items and links pressed, and what the user types into a limited field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/form_fixture.h"

namespace fw::testing {
namespace {

using EventsTest = FormFixture;

// A setting a save must write anew: the stored value is spoiled right before
// the event, so only the event can put the right one back.
constexpr const char* kSpoiled = "spoiled";

// Each case changes one control, spoils its stored setting, and then raises only the pointer-leave
// event, so the control's current value must come back. Stored values run one above the list
// index: quality item 3 is stored as "4", and processor demo item 1 as "2". Resolution row 6 is
// stored under "hdw2".
TEST_F(EventsTest, PointerLeavingAControlStoresItsSetting) {
    struct Case {
        const char* name;
        std::function<void(TForm1&)> choose;
        std::function<Control&(TForm1&)> control;
        const char* setting;
        const char* stored;
    };
    const Case cases[] = {
        {"quality", [](TForm1& f) { f.QualityBox.SetItemIndex(3); },
         [](TForm1& f) -> Control& { return f.QualityBox; }, "Quality", "4"},
        {"resolutions", [](TForm1& f) { f.res.SetItemChecked(6, true); },
         [](TForm1& f) -> Control& { return f.res; }, "hdw2", "1"},
        {"processor demo", [](TForm1& f) { f.demoCPU.SetItemIndex(1); },
         [](TForm1& f) -> Control& { return f.demoCPU; }, "DemoCPU", "2"},
        {"multi-GPU", [](TForm1& f) { f.MultiGPUBox.SetChecked(true); },
         [](TForm1& f) -> Control& { return f.MultiGPUBox; }, "MultiGPU", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new window, so a choice made in one case cannot carry into the next.
        TForm1& f = Start();
        c.choose(f);
        // The spoil comes after the choice. If choosing had already saved, the spoil would
        // overwrite that save, and only the leave event could put the value back.
        Setting(c.setting, kSpoiled);
        c.control(f).MouseLeft();
        EXPECT_EQ(Stored(c.setting), c.stored);
    }
}

// Choosing item 1 alone neither stores anything nor changes QualityLevel. Both wait for the leave,
// which gives the stored value "2" and level 2.
TEST_F(EventsTest, QualityChosenByKeyCountsOnlyOnceThePointerLeaves) {
    TForm1& f = Start();
    f.QualityBox.SetItemIndex(1);
    EXPECT_FALSE(Stored("Quality").has_value());
    EXPECT_EQ(f.QualityLevel, 0);
    f.QualityBox.MouseLeft();
    EXPECT_EQ(Stored("Quality"), "2");
    EXPECT_EQ(f.QualityLevel, 2);
}

TEST_F(EventsTest, LeavingTheResolutionGroupWritesAllEightRows) {
    TForm1& f = Start();
    f.res.SetItemChecked(0, true);
    f.res.SetItemChecked(7, true);
    // Earlier writes are cleared so that only the leave event's writes are compared.
    fake.registry.writes.clear();
    f.res.MouseLeft();
    // All eight rows are written in a fixed order, ticked or not. Here only rows 0 and 7 are
    // ticked, giving "800=1" and "hdw3=1", and the other six rows are written as 0.
    EXPECT_EQ(fake.registry.writes,
              (std::vector<std::string>{"800=1", "1024=0", "1280=0", "1600=0", "2048=0", "hdw1=0",
                                        "hdw2=0", "hdw3=1"}));
}

TEST_F(EventsTest, ControlsWithoutTheirOwnEventsStoreNothingWhenLeftOrReleased) {
    TForm1& f = Start();
    fake.registry.writes.clear();
    // Every listed control gets all three events. None of them may write anything.
    for (Control* control : std::initializer_list<Control*>{
             &f.demo, &f.AFBox, &f.RendererBox, &f.ScreenBox, &f.BoostBox, &f.NoteEdit,
             &f.CrysisPathEdit, &f.RunNumberBox, &f.BenchButton}) {
        control->MouseLeft();
        control->FocusLeft();
        control->KeyReleased();
    }
    EXPECT_TRUE(fake.registry.writes.empty());
}

TEST_F(EventsTest, EventsThatSaveTouchNothingWithoutTheSettingsKey) {
    TForm1& f = Start();
    f.QualityBox.SetItemIndex(2);
    f.FrameEdit.SetText("850", ',');
    // The key is removed after the choices are made, so every saving event below has a value to
    // save but no place to write it.
    fake.registry.RemoveKey(kSettings);
    fake.registry.writes.clear();
    f.QualityBox.MouseLeft();
    f.res.MouseLeft();
    f.demoCPU.MouseLeft();
    f.MultiGPUBox.MouseLeft();
    f.FrameEdit.KeyReleased();
    EXPECT_TRUE(fake.registry.writes.empty());
    // Item 2 was chosen, but without the key the level stays at 0.
    EXPECT_EQ(f.QualityLevel, 0);
}

TEST_F(EventsTest, EveryKeyReleasedInTheFrameFieldStoresItsText) {
    TForm1& f = Start();
    f.FrameEdit.SetMaximum(2000);
    // Each release stores the field's whole current text, so "8", "85" and "850" each replace the
    // one before.
    for (const char* typed : {"8", "85", "850"}) {
        f.FrameEdit.SetText(typed, ',');
        f.FrameEdit.KeyReleased();
        EXPECT_EQ(Stored("Frame"), typed);
    }
    // The focus leaving the field does not store it.
    f.FrameEdit.SetText("1200", ',');
    // "1200" is below the 2000 maximum, so only the kind of event explains why "850" is kept.
    f.FrameEdit.FocusLeft();
    EXPECT_EQ(Stored("Frame"), "850");
}

TEST_F(EventsTest, LeavingTheResultsFolderStoresItUnlessEmpty) {
    struct Case {
        const char* text;
        const char* stored;
    };
    // The empty-text case expects the spoiled value to survive, which means an empty folder is
    // never stored.
    const Case cases[] = {{"D:\\Bench\\", "D:\\Bench\\"}, {"", kSpoiled}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TForm1& f = Start();
        f.ResEdit.SetText(c.text);
        Setting("ResultPath", kSpoiled);
        f.ResEdit.MouseLeft();
        f.ResEdit.KeyReleased();
        // The pointer leaving and a key release both leave the spoiled value in place; only the
        // focus leaving stores the folder.
        EXPECT_EQ(Stored("ResultPath"), kSpoiled);
        f.ResEdit.FocusLeft();
        EXPECT_EQ(Stored("ResultPath"), c.stored);
    }
}

TEST_F(EventsTest, GroupBarItemsShowTheirPages) {
    struct Case {
        // A member pointer, so one case list can press different buttons on each fresh window.
        Button TForm1::*item;
        bool processor;
        Page page;
    };
    const Case cases[] = {
        {&TForm1::RzGroup1Items0, false, Page::PathInfo},
        {&TForm1::RzGroup1Items1, false, Page::Resolution},
        {&TForm1::RzGroup1Items2, false, Page::FiltersGpu},
        {&TForm1::RzGroup1Items2, true, Page::FiltersCpu},
        {&TForm1::RzGroup1Items3, false, Page::Customization},
        {&TForm1::RzGroup1Items4, false, Page::Debug},
        {&TForm1::DebugTab, false, Page::Debug},
    };
    for (const Case& c : cases) {
        // The case is traced by the page's integer value.
        SCOPED_TRACE(static_cast<int>(c.page));
        TForm1& f = Start(true);
        // The mode button is pressed first, because item 2 opens FiltersGpu or FiltersCpu
        // depending on which mode is active.
        c.processor ? f.CPUButton.Press() : f.VGAButton.Press();
        // The pages stay hidden until a group item is pressed.
        EXPECT_FALSE(f.PageControl.Visible());
        (f.*c.item).Press();
        EXPECT_TRUE(f.PageControl.Visible());
        EXPECT_EQ(f.ActivePage, c.page);
        // "About..." hides the pages again.
        f.RzGroup3Items4.Press();
        EXPECT_FALSE(f.PageControl.Visible());
    }
}

TEST_F(EventsTest, GroupBarLinksAndTheStartPanelLinkOpenTheirAddresses) {
    const std::pair<Button TForm1::*, const char*> cases[] = {
        {&TForm1::RzGroup3Items0, "www.tweakguides.com/Crysis_1.html"},
        {&TForm1::RzGroup3Items3, "www.brimvale.example"},
        {&TForm1::RzURLLabel1, "www.brimvale.example"},
    };
    for (auto [item, address] : cases) {
        SCOPED_TRACE(address);
        TForm1& f = Start();
        // Anything opened during start-up is cleared, so each press must open exactly its one
        // address.
        fake.shell.opened.clear();
        (f.*item).Press();
        EXPECT_EQ(fake.shell.opened, std::vector<std::string>{address});
    }
}

TEST_F(EventsTest, CompareItemOpensTheCompareWindow) {
    TForm1& f = Start();
    // The Resolution page is shown first so the test can check that the compare item leaves it
    // active.
    f.RzGroup1Items1.Press();
    int opened = 0;
    // The compare window is plugged in as a seam after start, and counting its calls proves one
    // press opens it once.
    f.seams.ShowCompareResults = [&] { ++opened; };
    f.RzGroup1Items5.Press();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f.ActivePage, Page::Resolution);
}

TEST_F(EventsTest, UserEditsKeepToTheFieldsRules) {
    struct Case {
        const char* name;
        Edit TForm1::*edit;
        std::string before;
        std::string typed;
        bool taken;
        bool disabled = false;
    };
    // The note limit is 50 characters: exactly 50 is taken, 51 is refused, and a 52-character
    // paste is refused even when the note was short. A note set longer by the program can still be
    // shortened.
    const std::string fifty(50, 'n');
    const Case cases[] = {
        {"note at the limit", &TForm1::NoteEdit, "", fifty, true},
        {"note beyond the limit", &TForm1::NoteEdit, fifty, fifty + "!", false},
        {"note pasted beyond the limit", &TForm1::NoteEdit, "old", fifty + "xy", false},
        {"note shortened", &TForm1::NoteEdit, fifty + "!", "short", true},
        {"disabled note", &TForm1::NoteEdit, "", "n", false, true},
        {"read-only results folder", &TForm1::ResEdit, "C:\\R\\", "C:\\R\\x", false},
        {"read-only custom width", &TForm1::CusWidth, "", "1280", false},
        {"read-only custom height", &TForm1::CusHeight, "", "720", false},
        // Folders and files come only from a browse dialog or discovery.
        {"read-only game folder", &TForm1::CrysisPathEdit, "C:\\Games\\Crysis\\Bin64\\",
         "C:\\Windows\\", false},
        {"read-only custom demo file", &TForm1::DemoEdit, "", "C:\\night.tmd", false},
        {"read-only custom configuration", &TForm1::ConfigEdit, "", "C:\\mine.cfg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& f = Start();
        Edit& edit = f.*c.edit;
        edit.SetText(c.before);
        // The field is enabled for every case except the disabled note, which refuses even one
        // character.
        edit.SetEnabled(!c.disabled);
        int viewSyncs = 0;
        // View syncs are counted per edit: exactly one for each user edit, whether it is taken or
        // refused.
        edit.OnViewSync = [&] { ++viewSyncs; };
        EXPECT_EQ(edit.UserEdit(c.typed), c.taken);
        EXPECT_EQ(edit.Text(), c.taken ? c.typed : c.before);
        // A refused change shows the field's own text again.
        EXPECT_EQ(viewSyncs, 1);
    }
}

TEST_F(EventsTest, NoteTypedByTheUserIsStoredOnlyWithinTheLimit) {
    TForm1& f = Start();
    std::string note;
    // The letters start at 'b', because length 1 gives 'a' + 1. Typing stops being taken at the
    // 51st character, so both the field and the stored note end at the first 50.
    for (int length = 1; length <= 51; ++length) {
        note += static_cast<char>('a' + length % 26);
        f.NoteEdit.UserEdit(note);
    }
    EXPECT_EQ(f.NoteEdit.Text(), note.substr(0, 50));
    EXPECT_EQ(Stored("Note"), note.substr(0, 50));
    // The program itself may put a longer note into the field.
    f.NoteEdit.SetText(note);
    EXPECT_EQ(Stored("Note"), note);
}

}  // namespace
}  // namespace fw::testing
