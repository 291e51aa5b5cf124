#include "checker/ConfigurationRows.h"

namespace {

const std::string NotSelected = "[not selected]";

std::string OrNotSelected(const std::string& text) {
    return text.empty() ? NotSelected : text;
}

std::string Joined(const platform::TStringList& list) {
    if (list.Count() == 0)
        return NotSelected;
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        text += (i == 0 ? "" : ";") + list[i];
    return text;
}

} // namespace

TConfigurationRows ConfigurationRows(const TConfigurationState& state) {
    return {state.InstallDir,
            OrNotSelected(state.InputFile),
            OrNotSelected(state.OutputFile),
            state.LogFile,
            Joined(state.Directories),
            Joined(state.Patterns),
            OrNotSelected(state.Options)};
}
