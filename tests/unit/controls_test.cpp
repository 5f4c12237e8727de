// The window's controls as values: every change of a control's state reaches
// the real window once through the view, an unchanged state not at all, and
// a control's event fires exactly when a user's change would fire it.
#include "app/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {
namespace {

// What one step did: the view syncs and events it caused, and the control's
// state afterwards as text.
struct Outcome {
    // View syncs counted since Attach; the expected numbers in each case are checked against this
    // count.
    int syncs = 0;
    int events = 0;
    std::string state;
    bool operator==(const Outcome&) const = default;
};

// Lets gtest print an Outcome when EXPECT_EQ fails, so a failing case shows its syncs, events and
// state instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{syncs " << o.syncs << ", events " << o.events << ", \"" << o.state << "\"}";
}

// Counts from now on: the set-up of a case is not what it tests.
class Watch {
public:
    // Works for any control type that has an OnViewSync member; the caller passes the address of
    // the control's own event, or nullptr when the case watches no event.
    template <class C>
    void Attach(C& control, std::function<void()>* event) {
        // Replaces whatever OnViewSync the control had. Calling Attach after the set-up steps is
        // what keeps those steps out of the counts.
        control.OnViewSync = [this] { ++syncs_; };
        // A nullptr leaves every event unhooked, so a case that passes it must expect zero events.
        if (event != nullptr) {
            *event = [this] { ++events_; };
        }
    }
    // Copies the two counters as they are at the moment of the call, so it must come after the
    // step under test.
    Outcome Result(std::string state) const { return {syncs_, events_, std::move(state)}; }

private:
    // Both counters start at zero and only the lambdas installed by Attach raise them; each lambda
    // captures this, so a Watch must outlive the control's handlers firing.
    int syncs_ = 0;
    int events_ = 0;
};

// Builds the state text shared by every control. For example, a disabled, shown control with hint
// "h" gives "disabled visible hint h". An empty hint adds nothing.
std::string Flags(const Control& c) {
    return std::string(c.Enabled() ? "enabled" : "disabled") +
           (c.Visible() ? " visible" : " hidden") + (c.Hint().empty() ? "" : " hint " + c.Hint());
}

// Formats a selected index so radio and combo cases compare it as text, for example -1 becomes
// "index -1".
std::string Index(int index) {
    return "index " + std::to_string(index);
}

// One table row: the label printed on failure, a self-contained step that builds its own control
// and Watch, and the Outcome it must return.
struct Case {
    std::string name;
    std::function<Outcome()> step;
    Outcome expected;
};

// Each case builds a fresh control, so no case can see another's state or handlers.
TEST(Controls, EachChangeReachesTheViewOnceAndFiresItsEvent) {
    // Three items, so valid indexes run from -1 (nothing chosen) to 2. The radio and combo lambdas
    // capture this vector by value.
    const std::vector<std::string> three = {"a", "b", "c"};
    // The cases are grouped by control type, running from the shared enabled, visible and hint
    // state to each control's own value and event.
    const std::vector<Case> cases = {
        // The state every control has.
        {"disable",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             c.SetEnabled(false);
             return w.Result(Flags(c));
         },
         {1, 0, "disabled visible"}},
        {"enable an enabled one",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             // The control starts enabled, so this call changes nothing and must produce neither a
             // sync nor an event.
             c.SetEnabled(true);
             return w.Result(Flags(c));
         },
         {0, 0, "enabled visible"}},
        {"enable a disabled one",
         [] {
             Label c;
             // Disabling before Attach makes it set-up, so only the re-enable is counted.
             c.SetEnabled(false);
             Watch w;
             w.Attach(c, nullptr);
             c.SetEnabled(true);
             return w.Result(Flags(c));
         },
         {1, 0, "enabled visible"}},
        {"hide",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             c.SetVisible(false);
             return w.Result(Flags(c));
         },
         {1, 0, "enabled hidden"}},
        {"show a shown one",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             c.SetVisible(true);
             return w.Result(Flags(c));
         },
         {0, 0, "enabled visible"}},
        {"show a hidden one",
         [] {
             Label c;
             // Hidden before Attach, so only the showing call below is counted.
             c.SetVisible(false);
             Watch w;
             w.Attach(c, nullptr);
             c.SetVisible(true);
             return w.Result(Flags(c));
         },
         {1, 0, "enabled visible"}},
        {"hint",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             c.SetHint("h");
             // The repeat carries the same value, so the expected single sync shows that only the
             // first call reaches the view.
             c.SetHint("h");
             return w.Result(Flags(c));
         },
         {1, 0, "enabled visible hint h"}},
        // Label.
        {"label caption",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             c.SetCaption("x");
             // The second identical caption must not sync again; one sync in total.
             c.SetCaption("x");
             return w.Result(c.Caption());
         },
         {1, 0, "x"}},
        {"label left",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             // The expected single sync for three calls means 0 leaves the left position as it
             // was, and only the move to 5 counts.
             c.SetLeft(0);
             c.SetLeft(5);
             c.SetLeft(5);
             return w.Result(std::to_string(c.Left()));
         },
         {1, 0, "5"}},
        {"label font size",
         [] {
             Label c;
             Watch w;
             w.Attach(c, nullptr);
             // With one sync expected for two calls, 8 must already be the size, and only 12 is a
             // change.
             c.SetFontSize(8);
             c.SetFontSize(12);
             return w.Result(std::to_string(c.FontSize()));
         },
         {1, 0, "12"}},
        // Button.
        {"press",
         [] {
             Button c;
             Watch w;
             w.Attach(c, &c.OnClick);
             // Pressing fires OnClick but changes no stored state, so nothing is synced to the
             // view.
             c.Press();
             return w.Result("");
         },
         {0, 1, ""}},
        {"press a disabled button",
         [] {
             Button c;
             c.SetEnabled(false);
             Watch w;
             w.Attach(c, &c.OnClick);
             // A disabled button swallows the press: no event, no sync.
             c.Press();
             return w.Result("");
         },
         {0, 0, ""}},
        // Check box.
        {"tick",
         [] {
             CheckBox c;
             Watch w;
             w.Attach(c, &c.OnClick);
             // A change of checked state made from code still fires OnClick, as a user's tick
             // would.
             c.SetChecked(true);
             return w.Result(c.Checked() ? "ticked" : "clear");
         },
         {1, 1, "ticked"}},
        {"clear a clear box",
         [] {
             CheckBox c;
             Watch w;
             w.Attach(c, &c.OnClick);
             // The box starts clear, so clearing it again is no change at all.
             c.SetChecked(false);
             return w.Result(c.Checked() ? "ticked" : "clear");
         },
         {0, 0, "clear"}},
        {"clear a ticked box",
         [] {
             CheckBox c;
             // Ticked before Attach so only the clearing is counted; that clearing syncs once and
             // fires once.
             c.SetChecked(true);
             Watch w;
             w.Attach(c, &c.OnClick);
             c.SetChecked(false);
             return w.Result(c.Checked() ? "ticked" : "clear");
         },
         {1, 1, "clear"}},
        {"user clicks",
         [] {
             CheckBox c;
             Watch w;
             w.Attach(c, &c.OnClick);
             c.UserToggle();
             // Two user toggles go ticked then clear, each a real change, giving two syncs and two
             // events and ending clear.
             c.UserToggle();
             return w.Result(c.Checked() ? "ticked" : "clear");
         },
         {2, 2, "clear"}},
        {"user clicks a read-only box",
         [] {
             CheckBox c;
             c.SetReadOnly(true);
             Watch w;
             w.Attach(c, &c.OnClick);
             // Read-only refuses the toggle: the state stays clear and no event fires, yet one
             // sync is expected, so the view is pushed the unchanged state once.
             c.UserToggle();
             return w.Result(c.Checked() ? "ticked" : "clear");
         },
         {1, 0, "clear"}},
        {"user clicks a disabled box",
         [] {
             CheckBox c;
             c.SetEnabled(false);
             Watch w;
             w.Attach(c, &c.OnClick);
             // A disabled box behaves like a read-only one here: one sync, no event, still clear.
             c.UserToggle();
             return w.Result(c.Checked() ? "ticked" : "clear");
         },
         {1, 0, "clear"}},
        // Radio group: -1 (nothing) to the last item.
        {"radio first",
         [three] {
             // The first argument is passed as "g" and the second supplies the items; no case here
             // reads the first back.
             RadioGroup c("g", three);
             Watch w;
             w.Attach(c, &c.OnChanging);
             // From the starting selection, choosing item 0 is a change and fires OnChanging once.
             c.SetItemIndex(0);
             return w.Result(Index(c.ItemIndex()));
         },
         {1, 1, "index 0"}},
        {"radio last",
         [three] {
             RadioGroup c("g", three);
             Watch w;
             w.Attach(c, &c.OnChanging);
             c.SetItemIndex(2);
             return w.Result(Index(c.ItemIndex()));
         },
         {1, 1, "index 2"}},
        {"radio past the last",
         [three] {
             RadioGroup c("g", three);
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChanging);
             // Index 3 is past the last item of three, so the call is ignored and the selection
             // stays at 1 with nothing synced.
             c.SetItemIndex(3);
             return w.Result(Index(c.ItemIndex()));
         },
         {0, 0, "index 1"}},
        {"radio to none",
         [three] {
             RadioGroup c("g", three);
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChanging);
             // -1 is in range and means nothing chosen, so it is a real change.
             c.SetItemIndex(-1);
             return w.Result(Index(c.ItemIndex()));
         },
         {1, 1, "index -1"}},
        {"radio below none",
         [three] {
             RadioGroup c("g", three);
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChanging);
             // Anything below -1 is ignored like an index past the end.
             c.SetItemIndex(-2);
             return w.Result(Index(c.ItemIndex()));
         },
         {0, 0, "index 1"}},
        {"radio same item",
         [three] {
             RadioGroup c("g", three);
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChanging);
             // Choosing the item already chosen is no change.
             c.SetItemIndex(1);
             return w.Result(Index(c.ItemIndex()));
         },
         {0, 0, "index 1"}},
        // Combo box: the same range, and rows that go.
        {"combo first",
         [three] {
             // The second argument is the text shown while nothing is chosen; the "combo to none"
             // case expects "pick" at index -1.
             ComboBox c(three, "pick");
             Watch w;
             w.Attach(c, &c.OnChange);
             // Text follows the chosen row, so index 0 shows "a".
             c.SetItemIndex(0);
             return w.Result(c.Text());
         },
         {1, 1, "a"}},
        {"combo last",
         [three] {
             ComboBox c(three, "pick");
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetItemIndex(2);
             return w.Result(c.Text());
         },
         {1, 1, "c"}},
        {"combo past the last",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Out of range above: ignored, text stays "b".
             c.SetItemIndex(3);
             return w.Result(c.Text());
         },
         {0, 0, "b"}},
        {"combo to none",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Back to nothing chosen: the text falls back to "pick".
             c.SetItemIndex(-1);
             return w.Result(c.Text());
         },
         {1, 1, "pick"}},
        {"combo below none",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Below -1 is ignored as for the radio group.
             c.SetItemIndex(-2);
             return w.Result(c.Text());
         },
         {0, 0, "b"}},
        {"combo same item",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetItemIndex(1);
             return w.Result(c.Text());
         },
         {0, 0, "b"}},
        {"combo deletes a row above",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Deleting a row above the chosen one shifts the index from 1 to 0 so "b" stays
             // chosen. The view is synced once but OnChange does not fire, since the chosen text
             // is the same.
             c.DeleteItem(0);
             return w.Result(Index(c.ItemIndex()) + " " + c.Text());
         },
         {1, 0, "index 0 b"}},
        {"combo deletes the chosen row",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Deleting the chosen row leaves nothing chosen: index -1 and the fallback text,
             // still without OnChange.
             c.DeleteItem(1);
             return w.Result(Index(c.ItemIndex()) + " " + c.Text());
         },
         {1, 0, "index -1 pick"}},
        {"combo deletes a row below",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(1);
             Watch w;
             w.Attach(c, &c.OnChange);
             // A row below the chosen one goes without moving the index; the list shrinks from 3
             // to 2.
             c.DeleteItem(2);
             return w.Result(Index(c.ItemIndex()) + " " + c.Text() + " of " +
                             std::to_string(c.Items().size()));
         },
         {1, 0, "index 1 b of 2"}},
        {"combo deletes no row",
         [three] {
             ComboBox c(three, "pick");
             c.SetItemIndex(2);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Indexes -1 and 3 name no row, so neither call removes anything or syncs, and index
             // 2 of 3 remains.
             c.DeleteItem(-1);
             c.DeleteItem(3);
             return w.Result(Index(c.ItemIndex()) + " of " + std::to_string(c.Items().size()));
         },
         {0, 0, "index 2 of 3"}},
        // Spin edit: clamped to its range.
        {"spin within",
         [] {
             // Arguments are the lower bound, the upper bound and the starting value, as the
             // clamping cases show: 11 becomes 10 and 0 becomes 1.
             SpinEdit c(1, 10, 5);
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetValue(6);
             return w.Result(std::to_string(c.Value()));
         },
         {1, 1, "6"}},
        {"spin same",
         [] {
             SpinEdit c(1, 10, 5);
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetValue(5);
             return w.Result(std::to_string(c.Value()));
         },
         {0, 0, "5"}},
        {"spin above",
         [] {
             SpinEdit c(1, 10, 5);
             Watch w;
             w.Attach(c, &c.OnChange);
             // 11 is clamped to 10; since 10 differs from 5 this is still a change, with one sync
             // and one event.
             c.SetValue(11);
             return w.Result(std::to_string(c.Value()));
         },
         {1, 1, "10"}},
        {"spin below",
         [] {
             SpinEdit c(1, 10, 5);
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetValue(0);
             return w.Result(std::to_string(c.Value()));
         },
         {1, 1, "1"}},
        {"spin above at the top",
         [] {
             SpinEdit c(1, 10, 10);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Already at 10, so 11 clamps to the current value and nothing happens.
             c.SetValue(11);
             return w.Result(std::to_string(c.Value()));
         },
         {0, 0, "10"}},
        // Edit: the length limit is the user's only.
        {"edit text",
         [] {
             // A length limit of 3 that SetText from code ignores: "abcd" is stored whole. The
             // repeated call is no change.
             Edit c(3);
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetText("abcd");
             c.SetText("abcd");
             return w.Result(c.Text());
         },
         {1, 1, "abcd"}},
        {"user types up to the limit",
         [] {
             Edit c(3);
             Watch w;
             w.Attach(c, &c.OnChange);
             // UserEdit returns whether the text was accepted; exactly 3 characters fits the
             // limit.
             bool taken = c.UserEdit("abc");
             return w.Result(c.Text() + (taken ? " taken" : ""));
         },
         {1, 1, "abc taken"}},
        {"user types past the limit",
         [] {
             Edit c(3);
             c.SetText("ab");
             Watch w;
             w.Attach(c, &c.OnChange);
             // Four characters are over the limit: UserEdit returns false, the text stays "ab" and
             // no event fires, but one sync pushes the kept text back to the view.
             bool taken = c.UserEdit("abcd");
             return w.Result(c.Text() + (taken ? " taken" : ""));
         },
         {1, 0, "ab"}},
        {"user types without a limit",
         [] {
             // Default construction sets no limit, so 300 characters are accepted.
             Edit c;
             Watch w;
             w.Attach(c, &c.OnChange);
             bool taken = c.UserEdit(std::string(300, 'x'));
             return w.Result(std::to_string(c.Text().size()) + (taken ? " taken" : ""));
         },
         {1, 1, "300 taken"}},
        {"user types into a read-only field",
         [] {
             Edit c;
             c.SetText("ab");
             c.SetReadOnly(true);
             Watch w;
             w.Attach(c, &c.OnChange);
             // Read-only rejects user typing the same way as an over-long entry: one sync, no
             // event, false returned.
             bool taken = c.UserEdit("x");
             return w.Result(c.Text() + (taken ? " taken" : ""));
         },
         {1, 0, "ab"}},
        {"user types into a disabled field",
         [] {
             Edit c;
             c.SetText("ab");
             c.SetEnabled(false);
             Watch w;
             w.Attach(c, &c.OnChange);
             // A disabled field rejects typing as well, with the same outcome.
             bool taken = c.UserEdit("x");
             return w.Result(c.Text() + (taken ? " taken" : ""));
         },
         {1, 0, "ab"}},
        // Numeric edit.
        {"numeric digits",
         [] {
             // Arguments are the lower bound, the upper bound and the starting value, as the later
             // clamping cases show with 1 and 2000. No event is watched in these cases.
             NumericEdit c(1, 2000, 1);
             Watch w;
             w.Attach(c, nullptr);
             // The ',' argument is the grouping character used both to read and to write the text:
             // "1,500" parses to 1500.
             c.SetText("1,500", ',');
             return w.Result(c.Text() + " = " + std::to_string(int(c.Value())));
         },
         {1, 0, "1,500 = 1500"}},
        {"numeric letters",
         [] {
             NumericEdit c(1, 2000, 1);
             Watch w;
             w.Attach(c, nullptr);
             // Text that is not a number is refused and the shown text goes back to the current
             // value, "1"; the view is still synced once.
             c.SetText("abc", ',');
             return w.Result(c.Text() + " = " + std::to_string(int(c.Value())));
         },
         {1, 0, "1 = 1"}},
        {"numeric commit above",
         [] {
             NumericEdit c(1, 2000, 1);
             c.SetText("2001", ',');
             Watch w;
             w.Attach(c, nullptr);
             // Commit clamps the typed 2001 to the upper bound 2000 and writes it back grouped as
             // "2,000".
             c.Commit(',');
             return w.Result(c.Text() + " = " + std::to_string(int(c.Value())));
         },
         {1, 0, "2,000 = 2000"}},
        {"numeric commit at the top",
         [] {
             NumericEdit c(1, 2000, 1);
             c.SetText("2000", ',');
             Watch w;
             w.Attach(c, nullptr);
             // 2000 is in range, yet Commit still rewrites "2000" as "2,000", which counts as a
             // text change and syncs.
             c.Commit(',');
             return w.Result(c.Text() + " = " + std::to_string(int(c.Value())));
         },
         {1, 0, "2,000 = 2000"}},
        {"numeric commit below",
         [] {
             NumericEdit c(1, 2000, 1);
             c.SetText("0", ',');
             Watch w;
             w.Attach(c, nullptr);
             // 0 is below the lower bound and is raised to 1.
             c.Commit(',');
             return w.Result(c.Text() + " = " + std::to_string(int(c.Value())));
         },
         {1, 0, "1 = 1"}},
        // The numeric edit tells of every change of its text, whoever makes it.
        {"numeric change is told",
         [] {
             NumericEdit c(1, 2000, 1);
             Watch w;
             w.Attach(c, &c.OnChange);
             c.SetText("1,500", ',');
             c.SetText("1,500", ',');
             c.SetText("abc", ',');
             // Three calls give three syncs, but only the first changes the text, so one event;
             // the refused "abc" leaves "1,500".
             return w.Result(c.Text());
         },
         {3, 1, "1,500"}},
        {"numeric commit that reformats is told",
         [] {
             NumericEdit c(1, 2000, 1);
             c.SetText("2001", ',');
             Watch w;
             w.Attach(c, &c.OnChange);
             c.Commit(',');
             // The first Commit changes the text and fires; the second finds "2,000" already in
             // place. Two syncs and one event in total.
             c.Commit(',');
             return w.Result(c.Text());
         },
         {2, 1, "2,000"}},
        {"numeric maximum",
         [] {
             NumericEdit c(1, 2000, 1);
             Watch w;
             w.Attach(c, nullptr);
             // Setting the maximum it already has is no change; only 2157 syncs.
             c.SetMaximum(2000);
             c.SetMaximum(2157);
             return w.Result(std::to_string(int(c.Maximum())));
         },
         {1, 0, "2157"}},
        // Memo.
        {"memo lines",
         [] {
             Memo c;
             Watch w;
             w.Attach(c, nullptr);
             // Replacing the lines with two entries is one change, one sync.
             c.SetLines({"a", "b"});
             return w.Result(std::to_string(c.Lines().size()));
         },
         {1, 0, "2"}},
    };
    // Every case runs even after a failure, since EXPECT_EQ does not stop the loop.
    for (const Case& c : cases) {
        // The case name is printed with a failure so the row can be found in the table.
        EXPECT_EQ(c.step(), c.expected) << c.name;
    }
}

// Per-row state of a group: checked and enabled flags each sync once per real change, and rows are
// independent.
TEST(Controls, CheckGroupRowsSyncWhenTheyChange) {
    CheckGroup group("Resolutions", {"800", "1024", "1280"});
    int syncs = 0;
    // Hooked after construction so building the three rows is not counted.
    group.OnViewSync = [&] { ++syncs; };
    group.SetItemChecked(2, true);
    // Same value again: no second sync.
    group.SetItemChecked(2, true);
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(group.ItemChecked(2));
    EXPECT_FALSE(group.ItemChecked(0));
    group.SetItemChecked(2, false);
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(group.ItemChecked(2));

    // Rows start enabled; disabling row 0 must leave row 1 enabled.
    EXPECT_TRUE(group.ItemEnabled(0));
    group.SetItemEnabled(0, false);
    group.SetItemEnabled(0, false);
    EXPECT_EQ(syncs, 3);
    EXPECT_FALSE(group.ItemEnabled(0));
    EXPECT_TRUE(group.ItemEnabled(1));
    group.SetItemEnabled(0, true);
    EXPECT_EQ(syncs, 4);
    EXPECT_TRUE(group.ItemEnabled(0));
    EXPECT_EQ(group.Count(), 3);
    // Row 3 does not exist among three rows, so the setter throws std::out_of_range instead of
    // ignoring it.
    EXPECT_THROW(group.SetItemChecked(3, true), std::out_of_range);
}

// Mouse, focus and key notices each fire only their own handler and never sync the view.
TEST(Controls, WhatTheUserDoesBeyondAChangeFiresItsOwnEventOnly) {
    Edit field;
    std::vector<std::string> fired;
    field.OnMouseLeave = [&] { fired.push_back("leave"); };
    field.OnExit = [&] { fired.push_back("exit"); };
    field.OnKeyUp = [&] { fired.push_back("key"); };
    // Hooked only to show that none of the three calls reaches the view: "sync" must not appear in
    // the list.
    field.OnViewSync = [&] { fired.push_back("sync"); };
    field.MouseLeft();
    field.FocusLeft();
    field.KeyReleased();
    // The order of the recorded names must match the order of the calls.
    EXPECT_EQ(fired, (std::vector<std::string>{"leave", "exit", "key"}));
    // Without handlers nothing happens.
    Edit bare;
    // With no handlers set these calls must simply do nothing; the test passes if none of them
    // throws or crashes.
    bare.MouseLeft();
    bare.FocusLeft();
    bare.KeyReleased();
}

}  // namespace
}  // namespace fw
