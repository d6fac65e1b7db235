// vlmstocks TEMPLATE_FOLDER OUT.vdb
//
// Writes the label-stock catalogue that the program reads beside itself,
// made from the label-template XML of a folder (Debian's glabels-data
// installs it), and says how many stocks it wrote, left out and mended. A
// folder that cannot be read or a file that cannot be written ends with
// status 1, a wrong command line with status 2.

#include "tools/labelstocks.h"

#include "platform/filecontents.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: vlmstocks TEMPLATE_FOLDER OUT.vdb\n");
        return 2;
    }
    const vlm::LabelStockFile catalogue = vlm::makeLabelStockFile(arguments.at(1));
    if (catalogue.bytes.isEmpty()) {
        std::fprintf(stderr, "vlmstocks: %s\n", qPrintable(catalogue.error));
        return 1;
    }
    if (const std::optional<QString> failure = vlm::replaceWholeFile(arguments.at(2), catalogue.bytes)) {
        std::fprintf(stderr, "vlmstocks: %s: %s\n", qPrintable(arguments.at(2)), qPrintable(*failure));
        return 1;
    }
    std::printf("vlmstocks: %s\n", qPrintable(catalogue.report.text()));
    return 0;
}
