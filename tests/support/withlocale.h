#pragma once
// Runs a test body under a locale and puts the default back.

#include <QLocale>

namespace vlm::test {

struct WithLocale {
    WithLocale(QLocale::Language language, QLocale::Country country)
        : saved(QLocale())
    {
        QLocale::setDefault(QLocale(language, country));
    }
    ~WithLocale() { QLocale::setDefault(saved); }
    WithLocale(const WithLocale &) = delete;
    WithLocale &operator=(const WithLocale &) = delete;
    QLocale saved;
};

} // namespace vlm::test
