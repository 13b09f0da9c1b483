#pragma once
// A locale that writes numbers with a decimal comma, for the time of a test; scripts/packages.sh
// generates it. The programs run under the user's locale, and this is the one that differs most.
#include <clocale>
#include <string>

inline constexpr const char* DecimalCommaLocaleName = "de_DE.UTF-8";

class DecimalCommaLocale {
  public:
    DecimalCommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, DecimalCommaLocaleName) != nullptr;
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }
    std::string missing() const {
        return std::string("the locale ") + DecimalCommaLocaleName +
               " is not there; scripts/packages.sh makes it";
    }

  private:
    std::string before_;
    bool active_ = false;
};
