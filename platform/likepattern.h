#pragma once
// The old engine's "like" pattern, matched against a whole text without
// regard to case: * any run of characters, ? one character, # one digit,
// [abc] [a-z] one of, [!abc] none of; [*] matches a star, "[]" the empty
// text, a [ without a closing ] stands for itself. A character outside the
// basic plane (an emoji) counts as one.
//
// A text without wildcards between leading and trailing stars is looked
// for as it stands. Any other match walks text and pattern once, going
// back only to the last star seen, so that its time grows with the text
// times the pattern and never explodes however many stars it holds. The
// pattern is read in time that follows its length, however many [ it
// leaves unclosed, and a character is looked up among a class's ranges.
//
// A text as UTF-8 (as the database stores it) is matched the same way. An
// ASCII text is matched in its bytes, and so is an ASCII literal found in
// any text; only a text with other characters that an ASCII match does not
// settle is read as a QString first (a few characters beyond ASCII, such
// as the Kelvin sign, fold to ASCII letters).

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace vlm {

class LikePattern {
public:
    explicit LikePattern(const QString &pattern);

    bool matches(QStringView text) const;
    bool matchesUtf8(QByteArrayView text) const;

private:
    struct Range {
        char32_t first;
        char32_t last;
    };
    // One step of the pattern: a star, or what one character must be.
    struct Step {
        enum class Kind { Star, Any, Digit, Character, Class } kind;
        char32_t character = 0; // a Character, folded
        QList<Range> ranges{};  // a Class
        bool negated = false;   // a Class
    };

    static bool fits(const Step &step, char32_t c);
    // The steps against a text of characters t[0] to t[n - 1].
    template <typename Character> bool matchesSteps(const Character *t, qsizetype n) const;
    // The plain pattern against an ASCII-folded text; true is the answer
    // for any text, false only for an ASCII one.
    bool plainMatchesBytes(const unsigned char *t, qsizetype n) const;

    QList<Step> steps_;
    // A pattern that is a plain text with stars only at its ends.
    bool plain_ = false;
    QString literal_;
    // The literal in lower-case ASCII, when it is all ASCII.
    std::optional<QByteArray> asciiLiteral_;
    bool anyStart_ = false, anyEnd_ = false;
};

} // namespace vlm
