#include "checker/SettingsLists.h"

#include <algorithm>

#include "checker/SettingsHost.h"
#include "platform/Exceptions.h"
#include "platform/Text.h"
#include "scan/ScanContext.h"

namespace {

// The extensions offered at first, "*.*" standing for every file.
const char* const OfferedExtensions[] = {
    "*.*",  "AIF",  "ANI",  "AVI", "AWD", "BAK",  "BAS",  "BAT",  "BGB",  "BIN",  "BMP", "BPG",
    "BPK",  "BPR",  "C",    "CAT", "CCC", "CCXW", "CDF",  "CER",  "CFG",  "CHM",  "CNF", "COM",
    "CPH",  "CPK",  "CPL",  "CPP", "CPS", "CPT",  "CRL",  "CRS",  "CRT",  "CSK",  "CSS", "CUR",
    "DBF",  "DCX",  "DER",  "DFM", "DIC", "DLL",  "DOC",  "DOT",  "DRV",  "DSN",  "DV",  "EML",
    "EXC",  "EXE",  "FDF",  "FON", "FPX", "GIF",  "GRA",  "GRV",  "H",    "HLP",  "HPP", "HTM",
    "HTML", "IDF",  "III",  "INF", "INI", "INS",  "ISP",  "IWZ",  "JFIF", "JOD",  "JPE", "JPEG",
    "JPG",  "JS",   "K25",  "LOG", "LSF", "LSX",  "M1V",  "M3U",  "MAG",  "MAK",  "MDA", "MDB",
    "MDE",  "MID",  "MIDI", "MOV", "MP1", "MP2",  "MP3",  "MPA",  "MPE",  "MPEG", "MPG", "MPGA",
    "MPV",  "MPV2", "MRO",  "MSG", "NFO", "NMW",  "NWS",  "OBD",  "OBZ",  "OFN",  "OPX", "OVL",
    "P7B",  "PAS",  "PCT",  "PCX", "PDF", "PIC",  "PICT", "PIF",  "PKO",  "PLS",  "PNG", "POT",
    "PP?",  "PRF",  "PSD",  "PWZ", "QIF", "QT",   "QTI",  "QTIF", "QTP",  "QTS",  "QTX", "RAM",
    "REG",  "RES",  "RM",   "RMI", "RMM", "RTF",  "SCF",  "SCP",  "SCR",  "SCT",  "SFH", "SPC",
    "SPL",  "SST",  "STG",  "STL", "STP", "SWF",  "SYS",  "TIF",  "TIFF", "TIM",  "TTF", "TXT",
    "UDL",  "VBS",  "VSC",  "VSD", "VSH", "VSS",  "VST",  "VSW",  "VTX",  "VXD",  "WAB", "WAV",
    "WBK",  "WHT",  "WIF",  "WIZ", "WLG", "WLL",  "WMA",  "WMV",  "WRI",  "WSC",  "WSH", "XIF",
    "XL?",  "XML",  "XPL",  "XSL", "XUL", "ZIP",
};

// Ascending without regard to letter case: a to z folded, then byte by byte.
bool FoldedLess(const std::string& left, const std::string& right) {
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
            return static_cast<unsigned char>(platform::UpperAZ(a)) <
                   static_cast<unsigned char>(platform::UpperAZ(b));
        });
}

} // namespace

const std::string& TListItems::operator[](int index) const {
    CheckIndex(index);
    return Items[index].Text;
}

bool TListItems::Selected(int index) const {
    CheckIndex(index);
    return Items[index].IsSelected;
}

void TListItems::SetSelected(int index, bool selected) {
    CheckIndex(index);
    Items[index].IsSelected = selected;
}

int TListItems::Add(const std::string& item) {
    auto place = Items.end();
    if (Sorted)
        place = std::upper_bound(Items.begin(), Items.end(), item,
                                 [](const std::string& text, const TItem& other) {
                                     return FoldedLess(text, other.Text);
                                 });
    return static_cast<int>(Items.insert(place, TItem{item, false}) - Items.begin());
}

void TListItems::Delete(int index) {
    CheckIndex(index);
    Items.erase(Items.begin() + index);
}

void TListItems::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw platform::EStringListError(index);
}

std::string PatternExtension(const std::string& pattern) {
    const auto dot = pattern.find('.');
    std::string extension = dot == std::string::npos ? pattern : pattern.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), platform::UpperAZ);
    return extension;
}

TSettingsLists::TSettingsLists() {
    for (const char* extension : OfferedExtensions)
        SrcList.Add(extension);
}

void TSettingsLists::PrepareShowing() {
    const platform::TStringList& directories = *ScanContext.Directories;
    if (directories.Count() > 0) {
        DirList.Clear();
        for (int i = 0; i < directories.Count(); ++i)
            DirList.Add(directories[i]);
    }
    const platform::TStringList& patterns = *ScanContext.Patterns;
    if (patterns.Count() > 0) {
        ResetList();
        for (int i = 0; i < patterns.Count(); ++i) {
            const std::string extension = PatternExtension(patterns[i]);
            DstList.Add(extension);
            for (int j = SrcList.Count() - 1; j >= 0; --j)
                if (SrcList[j] == extension)
                    SrcList.Delete(j);
        }
    }
    SetButtons();
    SettingsHost().SetSaveEnabled(false);
    SaveEnabled = false;
}

void TSettingsLists::IncludeBtnClick() {
    const int first = GetFirstSelection(SrcList);
    MoveSelected(SrcList, DstList);
    SetItem(SrcList, first);
}

void TSettingsLists::ExcludeBtnClick() {
    const int first = GetFirstSelection(DstList);
    MoveSelected(DstList, SrcList);
    SetItem(DstList, first);
}

void TSettingsLists::IncAllBtnClick() {
    for (int i = 0; i < SrcList.Count(); ++i)
        DstList.Add(SrcList[i]);
    SrcList.Clear();
    SetItem(SrcList, 0);
    UpdateSave();
}

void TSettingsLists::ExcAllBtnClick() {
    for (int i = 0; i < DstList.Count(); ++i)
        SrcList.Add(DstList[i]);
    DstList.Clear();
    SetItem(DstList, 0);
    UpdateSave();
}

void TSettingsLists::AddDirectory(const std::string& path) {
    for (int i = 0; i < DirList.Count(); ++i)
        if (DirList[i] == path)
            return;
    DirList.Add(path);
    UpdateSave();
}

void TSettingsLists::RemoveBtnClick() {
    const int first = GetFirstSelection(DirList);
    for (int i = DirList.Count() - 1; i >= 0; --i)
        if (DirList.Selected(i)) {
            DirList.Delete(i);
            UpdateSave();
        }
    SetItem(DirList, first);
}

void TSettingsLists::MoveSelected(TListItems& source, TListItems& target) {
    for (int i = source.Count() - 1; i >= 0; --i)
        if (source.Selected(i)) {
            target.Add(source[i]);
            source.Delete(i);
            UpdateSave();
        }
}

int TSettingsLists::GetFirstSelection(const TListItems& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.Selected(i))
            return i;
    return -1;
}

void TSettingsLists::SetItem(TListItems& list, int index) {
    if (list.Count() > 0)
        list.SetSelected(std::clamp(index, 0, list.Count() - 1), true);
    SetButtons();
}

void TSettingsLists::SetButtons() {
    IncludeEnabled = IncAllEnabled = SrcList.Count() > 0;
    ExcludeEnabled = ExAllEnabled = DstList.Count() > 0;
}

void TSettingsLists::UpdateSave() {
    TSettingsHost& host = SettingsHost();
    SaveEnabled = DirList.Count() > 0 && DstList.Count() > 0;
    host.SetSaveEnabled(SaveEnabled);
    if (SaveEnabled && !host.GetOutputFile().empty())
        host.SetConfigurationEnabled(true);
}

void TSettingsLists::ResetList() {
    ExcAllBtnClick();
}

void TSettingsLists::Clear() {
    SaveEnabled = false;
    DirList.Clear();
    ResetList();
}

void TSettingsLists::ApplySelection() {
    platform::TStringList& directories = *ScanContext.Directories;
    if (DirList.Count() > 0) {
        directories.Clear();
        for (int i = 0; i < DirList.Count(); ++i)
            directories.Add(DirList[i]);
    }
    if (DstList.Count() == 0)
        return;
    platform::TStringList& patterns = *ScanContext.Patterns;
    patterns.Clear();
    for (int i = 0; i < DstList.Count(); ++i) {
        if (DstList[i] == "*.*") {
            patterns.Clear();
            patterns.Add("*.*");
            break;
        }
        patterns.Add("*." + DstList[i]);
    }
    SettingsHost().SetOutputEnabled(true);
}
