// The settings dialog's state and rules without its window: the directory list, the list of
// offered extensions and the selection, each item with its selected flag, and the enabled
// flags of the dialog's buttons. The window shows this state and passes on the user's
// selections and clicks; what reaches outside goes to the scan record and, through the
// settings host, to the main window's menu items.
#pragma once

#include <string>
#include <vector>

// The items of a list box, any number of them selected. Adding an item never selects it.
class TListItems {
public:
    explicit TListItems(bool sorted = false) : Sorted(sorted) {}

    int Count() const { return static_cast<int>(Items.size()); }
    // Indexes outside the list throw EStringListError.
    const std::string& operator[](int index) const;
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);

    // Appends the item, or in a sorted list inserts it after every item that is not greater
    // without regard to letter case; gives its index. Equal items are kept apart.
    int Add(const std::string& item);
    void Delete(int index);
    void Clear() { Items.clear(); }

private:
    struct TItem {
        std::string Text;
        bool IsSelected = false;
    };
    void CheckIndex(int index) const;

    bool Sorted;
    std::vector<TItem> Items;
};

class TSettingsLists {
public:
    // The lists and flags as the dialog first shows them: 186 offered extensions, nothing
    // chosen, no directory, ">" and ">>" enabled, "<", "<<" and Save disabled.
    TSettingsLists();

    TListItems DirList;       // full paths, in the order added
    TListItems SrcList{true}; // "Extentions list": offered extensions, sorted
    TListItems DstList;       // "Selection": chosen extensions, in the order added

    bool IncludeEnabled = true;  // ">"
    bool IncAllEnabled = true;   // ">>"
    bool ExcludeEnabled = false; // "<"
    bool ExAllEnabled = false;   // "<<"
    bool SaveEnabled = false;    // the dialog's Save button

    // Opening the dialog, before it is shown: DirList from the scan record's directories and
    // the selection from its patterns (each list only when the scan record's has items), the
    // arrows set, and the Save button and the main window's Save item disabled.
    void PrepareShowing();

    // The button handlers (DirectoryClick once the folder chooser has given a path).
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    void AddDirectory(const std::string& path);
    void RemoveBtnClick();

    // Moves every selected item of `source`, the last first, to `target`.
    void MoveSelected(TListItems& source, TListItems& target);
    // The smallest selected index, -1 when none is selected.
    static int GetFirstSelection(const TListItems& list);
    // Selects the item at `index` brought into the list (the others keep their flags).
    void SetItem(TListItems& list, int index);
    // ">" and ">>" follow SrcList, "<" and "<<" follow DstList.
    void SetButtons();
    // Save (here and in the menu) follows DirList and DstList; with an output file an enabled
    // Save also enables Process > Configuration.
    void UpdateSave();
    // Every chosen extension back to the offered ones.
    void ResetList();
    // No directory, every extension offered again, Save disabled.
    void Clear();
    // The directory list and the selection into the scan record; a selection enables Output.
    void ApplySelection();
};

// The selection item a pattern shows as: the text after its first "." (all of it when it
// holds none), a to z in upper case.
std::string PatternExtension(const std::string& pattern);
