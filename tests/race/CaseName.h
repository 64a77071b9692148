#pragma once

// Readable, stable names for the cases of a parameterised test, made from the case's own
// description ("a gate passed twice" -> "AGatePassedTwice", "-8 from 12" -> "Minus8From12").

#include <cctype>
#include <string>

namespace racetest {

inline std::string CaseName(const char* what) {
    std::string name;
    bool upper = true;
    for (const char* p = what; *p; ++p) {
        const unsigned char ch = static_cast<unsigned char>(*p);
        const bool signedNumber = std::isdigit(static_cast<unsigned char>(p[1])) != 0;
        if ((ch == '+' || ch == '-') && signedNumber) {
            name += ch == '+' ? "Plus" : "Minus";
            upper = false;
        } else if (std::isalnum(ch)) {
            name += static_cast<char>(upper ? std::toupper(ch) : ch);
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// Names each case by its `what`; for INSTANTIATE_TEST_SUITE_P.
struct NameByWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        return CaseName(info.param.what);
    }
};

}  // namespace racetest
