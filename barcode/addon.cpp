/*
 * Builds the module string of a 2- or 5-digit add-on and lays it out with the code over the bars.
 * buildModuleString makes the modules that layout takes over. layout starts from the shared symbol
 * fit and adds bars and text only once that fit is Ready.
 */
#include "barcode/addon.h"

#include "barcode/numbersets.h"

namespace addOn {

std::string buildModuleString(std::string_view code, std::string_view parity)
{
    std::string modules = "1011";
    for (size_t i = 0; i < code.size(); ++i) {
        // The separator goes before every digit but the first, so a 2-digit code gives "1011", the
        // first pattern, "01", then the second pattern.
        if (i > 0)
            modules += "01";
        // A position past the end of the parity text, or any letter but 'B', picks set A (0).
        const int set = i < parity.size() && parity[i] == 'B' ? 1 : 0;
        modules += numberSets::pattern(code[i] - '0', set);
    }
    return modules;
}

modBarcode::SymbolLayout layout(const modBarcode::SymbolRequest &request,
                                const modBarcode::TextMetrics &metrics, int totalModules,
                                const std::string &code, std::string moduleString)
{
    modBarcode::SymbolFit fit;
    modBarcode::SymbolLayout layout = modBarcode::startLayout(request, totalModules, fit);
    layout.drawnCode = code;
    // Any status but Ready returns with the drawn code alone and no modules or text.
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return layout;
    layout.moduleString = std::move(moduleString);
    layout.x = fit.left;
    // With text shown, the bars start one text height down, which leaves room for the code line
    // placed at top 0.
    layout.top = request.textShown ? metrics.textHeight("A") : 0;
    layout.barBottom = request.height;
    if (request.textShown)
        layout.texts.push_back({code, fit.left, 0});
    return layout;
}

} // namespace addOn
