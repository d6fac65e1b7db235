#pragma once
// The values a numeric setting takes, and what becomes of any other value.
// One rule serves the setting's setter and the reading of the stored file:
//  - Refused: the setter stores the value as given (no dialog gives one),
//    and the reading refuses it, so that the key reads as its built-in text;
//  - Replaced: the setter stores `otherwise` in its place, and so the reading;
//  - Clamped: the setter and the reading store the nearer end.

#include <type_traits>

namespace vlm {

struct SettingBounds {
    enum Rule { Any, Refused, Replaced, Clamped };
    Rule rule = Any;
    double low = 0;
    double high = 0;
    double otherwise = 0;
    // Where set, only the values it allows within low to high are taken.
    bool (*only)(double) = nullptr;

    bool takes(double v) const { return rule == Any || (v >= low && v <= high && (!only || only(v))); }

    // Whether the reading refuses the value (NaN included). Texts and
    // Booleans have no bounds.
    template <typename T> bool refuses(const T &v) const
    {
        if constexpr (std::is_arithmetic_v<T>)
            return rule == Refused && !takes(double(v));
        else
            return false;
    }

    // What the setter stores for the value.
    template <typename T> T kept(T v) const
    {
        if (takes(double(v)))
            return v;
        switch (rule) {
        case Replaced: return T(otherwise);
        case Clamped: return T(double(v) < low ? low : high);
        default: return v;
        }
    }
};

constexpr SettingBounds refused(double low, double high)
{
    return {SettingBounds::Refused, low, high};
}
constexpr SettingBounds replaced(double low, double high, double otherwise, bool (*only)(double) = nullptr)
{
    return {SettingBounds::Replaced, low, high, otherwise, only};
}
constexpr SettingBounds clamped(double low, double high)
{
    return {SettingBounds::Clamped, low, high};
}

} // namespace vlm
