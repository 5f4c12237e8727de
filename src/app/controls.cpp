/*
 * Keeps the state of window controls as plain values and asks a view to redraw through OnViewSync
 * when a value really changes. Setters compare before storing, so repeating a value neither
 * redraws nor fires change handlers. User input goes through UserToggle and UserEdit. They refuse
 * changes that a disabled or read-only control must not take and resync the view, so it shows the
 * model's value again.
 */
#include "app/controls.h"

#include <algorithm>

#include "common/number_format.h"

namespace fw {

void Control::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        SyncView();
    }
}

void Control::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        SyncView();
    }
}

void Control::SetHint(std::string hint) {
    if (hint_ != hint) {
        hint_ = std::move(hint);
        SyncView();
    }
}

void Control::SyncView() const {
    if (OnViewSync) {
        OnViewSync();
    }
}

void Control::MouseLeft() const {
    if (OnMouseLeave) {
        OnMouseLeave();
    }
}

void Control::FocusLeft() const {
    if (OnExit) {
        OnExit();
    }
}

void Control::KeyReleased() const {
    if (OnKeyUp) {
        OnKeyUp();
    }
}

void Label::SetCaption(std::string caption) {
    if (caption_ != caption) {
        caption_ = std::move(caption);
        SyncView();
    }
}

void Label::SetLeft(int left) {
    if (left_ != left) {
        left_ = left;
        SyncView();
    }
}

void Label::SetFontSize(int size) {
    if (fontSize_ != size) {
        fontSize_ = size;
        SyncView();
    }
}

// A disabled button swallows the press and calls no handler.
void Button::Press() {
    if (Enabled() && OnClick) {
        OnClick();
    }
}

void CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) {
        return;
    }
    // The view is synced before OnClick runs, so the handler already finds the new tick stored.
    // Setting the current value calls neither.
    checked_ = checked;
    SyncView();
    if (OnClick) {
        OnClick();
    }
}

void CheckBox::UserToggle() {
    if (Enabled() && !readOnly_) {
        SetChecked(!checked_);
    } else {
        SyncView();  // puts the real box back to the model's tick
    }
}

// -1 means no item. Out-of-range indices and the current index are ignored without calling
// OnChanging.
void RadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()) || index == index_) {
        return;
    }
    index_ = index;
    SyncView();
    if (OnChanging) {
        OnChanging();
    }
}

CheckGroup::CheckGroup(std::string caption, std::vector<std::string> items)
    : caption_(std::move(caption)),
      items_(std::move(items)),
      checked_(items_.size(), 0),
      itemEnabled_(items_.size(), 1) {}

void CheckGroup::SetItemChecked(int row, bool checked) {
    // at() throws std::out_of_range for a bad row instead of reading past the end.
    if ((checked_.at(row) != 0) != checked) {
        checked_.at(row) = checked;
        SyncView();
    }
}

void CheckGroup::SetItemEnabled(int row, bool enabled) {
    if ((itemEnabled_.at(row) != 0) != enabled) {
        itemEnabled_.at(row) = enabled;
        SyncView();
    }
}

void ComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size()) || index == index_) {
        return;
    }
    index_ = index;
    SyncView();
    if (OnChange) {
        OnChange();
    }
}

std::string ComboBox::Text() const {
    return index_ >= 0 ? items_[index_] : placeholder_;
}

void ComboBox::DeleteItem(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        return;
    }
    items_.erase(items_.begin() + index);
    // Deleting the selected item clears the selection, and deleting one before it shifts the index
    // down so the same item stays selected. With A, B, C and C selected at 2, deleting A leaves
    // index 1, still C. OnChange does not fire.
    if (index_ == index) {
        index_ = -1;
    } else if (index_ > index) {
        --index_;
    }
    SyncView();
}

void SpinEdit::SetValue(int value) {
    // The value is clamped first, so 150 with a maximum of 100 stores 100. A clamped value equal
    // to the current one changes nothing.
    value = std::clamp(value, min_, max_);
    if (value == value_) {
        return;
    }
    value_ = value;
    SyncView();
    if (OnChange) {
        OnChange();
    }
}

void Edit::SetText(std::string text) {
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    SyncView();
    if (OnChange) {
        OnChange();
    }
}

bool Edit::UserEdit(const std::string& text) {
    // A maxLength_ of 0 or less means no limit.
    const bool tooLong = maxLength_ > 0 && static_cast<int>(text.size()) > maxLength_;
    if (readOnly_ || !Enabled() || tooLong) {
        SyncView();  // puts the real field back to the model's text
        return false;
    }
    SetText(text);
    return true;
}

void NumericEdit::SetMaximum(double maximum) {
    if (max_ != maximum) {
        max_ = maximum;
        SyncView();
    }
}

void NumericEdit::SetText(std::string text, char thousandsMark) {
    // Text that does not parse leaves both value and text as they were and only resyncs, which
    // puts the view back.
    if (auto parsed = ParseGrouped(text, thousandsMark)) {
        value_ = static_cast<double>(*parsed);
        TextChanged(std::move(text));
        return;
    }
    SyncView();
}

void NumericEdit::Commit(char thousandsMark) {
    // The cast drops any fraction toward zero before grouping, so 1234.7 is shown as the grouped
    // form of 1234.
    value_ = std::clamp(value_, min_, max_);
    TextChanged(FormatGrouped(static_cast<long long>(value_), thousandsMark));
}

void NumericEdit::TextChanged(std::string text) {
    // The view is synced even when the text is the same, but OnChange fires only on a real change.
    const bool changed = text != text_;
    text_ = std::move(text);
    SyncView();
    if (changed && OnChange) {
        OnChange();
    }
}

void Memo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    SyncView();
}

}  // namespace fw
