// The calculator's line arithmetic: normal forms, the checks of a line and its stack evaluation.
#include "general/screens/popups/minirechnerzeile.h"

#include "general/foundation/format.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int MaxTokens = 60;
constexpr long double OperandLimit = 1e15L;  // larger operands are refused (code 13)
constexpr long double DivisorLimit = 1e-15L; // smaller divisors count as 0 (code 8)
constexpr long double ResultLimit = 9999999999.0L;

QChar decimalSeparator()
{
    return formatSettings().DecimalSeparator;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isVariable(QChar c)
{
    return c == u'A' || c == u'B' || c == u'C';
}

int variableNumber(QChar c)
{
    return c.unicode() - u'A' + 1;
}

bool isArithmetic(QChar c)
{
    return c == u'*' || c == u'+' || c == u'-' || c == u'/';
}

bool isPercent(QChar c)
{
    return c == u'%' || c == u'M' || c == u'P';
}

bool isOperandChar(QChar c)
{
    return isDigit(c) || c == decimalSeparator() || isVariable(c);
}

// Upper case with the calculator's two spellings of operators.
QChar canonical(QChar c)
{
    c = c.toUpper();
    if (c == u':')
        return u'/';
    if (c == u'X')
        return u'*';
    return c;
}

// Whether every character of the raw text is one the calculator knows.
bool knownCharacters(const QString &text)
{
    static const QString known = QStringLiteral(" +-*/()%xX:=aAbBcC");
    for (QChar c : text) {
        if (!isDigit(c) && c != decimalSeparator() && !known.contains(c))
            return false;
    }
    return true;
}

// The first rule of a line's check that the line breaks (0: none). `s` is the evaluation form.
int checkLine(const QString &s, int line)
{
    QString ones = s; // the variables count as numbers for the shape of the line
    for (QChar &c : ones) {
        if (isVariable(c))
            c = u'1';
    }
    const QChar first = ones.front();
    const QChar last = ones.back();
    if (first != u'(' && !isDigit(first))
        return 1;
    if (!isPercent(last) && last != u')' && !isDigit(last) && last != u'=')
        return 2;

    int depth = 0;
    for (QChar c : ones) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (depth < 0)
            return 3;
    }
    if (depth > 0)
        return 4;

    for (QChar c : s) {
        if (isVariable(c) && variableNumber(c) >= line)
            return 60 + variableNumber(c);
    }
    const QChar dp = decimalSeparator();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!isVariable(s[i]))
            continue;
        if (i > 0 && isVariable(s[i - 1]))
            return 50;
        if (i > 0 && (isDigit(s[i - 1]) || s[i - 1] == dp))
            return 51;
        if (i + 1 < s.size() && (isDigit(s[i + 1]) || s[i + 1] == dp))
            return 52;
    }

    for (qsizetype i = 0; i < ones.size(); ++i) {
        const QChar c = ones[i];
        if (i + 1 < ones.size()) {
            const QChar d = ones[i + 1];
            const bool openOrNumber = d == u'(' || isDigit(d);
            if (isArithmetic(c) && !openOrNumber)
                return 21;
            if (c == u'(' && !openOrNumber)
                return 22;
            if (c == u')' && !isPercent(d) && d != u')' && !isArithmetic(d) && d != u'=')
                return 23;
            if ((isPercent(c) || c == dp || isDigit(c)) && d == u'(')
                return 24;
            if (isPercent(c) && openOrNumber)
                return 26;
        }
        if (i > 0 && isPercent(s[i])) {
            const QChar before = s[i - 1];
            if (before != u')' && !isDigit(before) && before != u'=' && !isVariable(before))
                return 28;
        }
    }

    int separators = 0;
    for (QChar c : s) {
        if (c == dp) {
            if (++separators > 1)
                return 6;
        } else if (!isDigit(c)) {
            separators = 0;
        }
    }
    return 0;
}

// One entry of the evaluation: an operand with its value, or an operator or bracket.
struct Token
{
    QChar op; // null for an operand
    long double value = 0;
    bool isOperand() const { return op.isNull(); }
};

// Splits the evaluation form into operands and operators. An error code when a variable's line has errors or
// there are too many tokens.
int tokenize(const QString &s, const MiniRechnerVariables &variables, std::vector<Token> &tokens)
{
    const QChar dp = decimalSeparator();
    for (qsizetype i = 0; i < s.size();) {
        if (int(tokens.size()) >= MaxTokens)
            return MiniRechnerTooManyTokens;
        if (!isOperandChar(s[i])) {
            tokens.push_back({s[i], 0});
            ++i;
            continue;
        }
        long double value = 0;
        long double fraction = 0; // the weight of the next decimal, 0 before the separator
        for (; i < s.size() && isOperandChar(s[i]); ++i) {
            const QChar c = s[i];
            if (isVariable(c)) {
                const MiniRechnerVariable &variable = variables[std::size_t(variableNumber(c) - 1)];
                if (!variable.valid)
                    return 13 + variableNumber(c);
                value += variable.value;
            } else if (c == dp) {
                fraction = 0.1L;
            } else if (fraction == 0) {
                value = value * 10 + (c.unicode() - u'0');
            } else {
                value += fraction * (c.unicode() - u'0');
                fraction /= 10;
            }
        }
        tokens.push_back({QChar(), value});
    }
    return 0;
}

class Evaluation
{
public:
    // Pushes `token` and reduces the top of the stack; `next` is the token after it. An error code or 0.
    int push(const Token &token, const Token *next)
    {
        m_stack.push_back(token);
        for (;;) {
            const int code = reduceOnce(next);
            if (code < 0)
                return 0;
            if (code > 0)
                return code;
        }
    }

    std::optional<long double> single() const
    {
        if (m_stack.size() == 1 && m_stack.front().isOperand())
            return m_stack.front().value;
        return std::nullopt;
    }

private:
    bool isOp(std::size_t fromTop, QChar op) const
    {
        return m_stack.size() > fromTop && !m_stack[m_stack.size() - 1 - fromTop].isOperand() &&
               m_stack[m_stack.size() - 1 - fromTop].op == op;
    }
    bool isOperand(std::size_t fromTop) const
    {
        return m_stack.size() > fromTop && m_stack[m_stack.size() - 1 - fromTop].isOperand();
    }
    bool isArithmeticAt(std::size_t fromTop) const
    {
        return m_stack.size() > fromTop && !m_stack[m_stack.size() - 1 - fromTop].isOperand() &&
               isArithmetic(m_stack[m_stack.size() - 1 - fromTop].op);
    }
    long double valueAt(std::size_t fromTop) const { return m_stack[m_stack.size() - 1 - fromTop].value; }
    // Replaces the top `count` entries with one operand.
    void collapse(std::size_t count, long double value)
    {
        m_stack.resize(m_stack.size() - count);
        m_stack.push_back({QChar(), value});
    }
    // The stack holds only b and the operator on top, or only "(", b and the operator.
    bool aloneWithOperand() const { return m_stack.size() == 2 || (m_stack.size() == 3 && isOp(2, u'(')); }

    // One reduction step: -1 when nothing applies, 0 when the stack changed, an error code otherwise.
    int reduceOnce(const Token *next)
    {
        const Token &top = m_stack.back();
        if (!top.isOperand()) {
            const QChar op = top.op;
            if (op == u'=') {
                m_stack.pop_back();
                return 0;
            }
            if (op == u'%')
                return percent();
            if (op == u'P' || op == u'M')
                return percentPlusMinus(op == u'P');
            if (op == u')') {
                if (!isOperand(1) || !isOp(2, u'('))
                    return MiniRechnerNoSingleResult;
                const long double b = valueAt(1);
                collapse(3, b);
                return 0;
            }
            return -1;
        }
        if (!isArithmeticAt(1) || !isOperand(2))
            return -1;
        const QChar op = m_stack[m_stack.size() - 2].op;
        const bool nextIsPercent = next && !next->isOperand() && isPercent(next->op);
        const bool nextBindsTighter = next && !next->isOperand() && (next->op == u'*' || next->op == u'/');
        const bool pointOperation = op == u'*' || op == u'/';
        if (nextIsPercent || (!pointOperation && nextBindsTighter))
            return -1;
        const long double a = valueAt(2);
        const long double b = valueAt(0);
        if (std::fabs(a) > OperandLimit || std::fabs(b) > OperandLimit)
            return 13;
        long double result = 0;
        switch (op.unicode()) {
        case u'*':
            result = a * b;
            break;
        case u'/':
            if (std::fabs(b) < DivisorLimit)
                return 8;
            result = a / b;
            break;
        case u'+':
            result = a + b;
            break;
        default:
            result = a - b;
            break;
        }
        collapse(3, result);
        return 0;
    }

    int percent()
    {
        if (!isOperand(1))
            return MiniRechnerNoSingleResult;
        const long double b = valueAt(1);
        // Alone, in brackets or after anything but an operator: b hundredths.
        if (!isArithmeticAt(2)) {
            collapse(2, b / 100);
            return 0;
        }
        if (!isOperand(3))
            return MiniRechnerNoSingleResult;
        const long double a = valueAt(3);
        long double result = 0;
        switch (m_stack[m_stack.size() - 3].op.unicode()) {
        case u'*':
            result = a * b / 100;
            break;
        case u'+':
            result = a * (100 + b) / 100;
            break;
        case u'-':
            result = a * (100 - b) / 100;
            break;
        default:
            if (std::fabs(b) < DivisorLimit)
                return 8;
            result = a / b * 100;
            break;
        }
        collapse(4, result);
        return 0;
    }

    int percentPlusMinus(bool plus)
    {
        if (!isOperand(1))
            return MiniRechnerNoSingleResult;
        if (aloneWithOperand())
            return plus ? 42 : 43;
        if (!isOp(2, u'*') || !isOperand(3))
            return plus ? 40 : 41;
        const long double a = valueAt(3);
        const long double b = valueAt(1);
        collapse(4, plus ? a * (100 + b) / 100 : a * (100 - b) / 100);
        return 0;
    }

    std::vector<Token> m_stack;
};

} // namespace

QString MiniRechnerEvaluationForm(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = canonical(text[i]);
        if (c == u' ')
            continue;
        if (c == u'%' && i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            out += text[i + 1] == u'+' ? u'P' : u'M';
            ++i;
            continue;
        }
        // A sign becomes a subtraction from 0.
        if (c == u'-' && (out.isEmpty() || out.endsWith(u'(')))
            out += u'0';
        out += c;
    }
    return out;
}

QString MiniRechnerDisplayForm(const QString &text)
{
    static const QString afterOperator = QStringLiteral("%()*+-/=");
    static const QString operators = QStringLiteral("*+-/=");
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = canonical(text[i]);
        if (c != u' ') {
            out += c;
            continue;
        }
        if (out.isEmpty())
            continue;
        const QChar last = out.back();
        const QChar next = i + 1 < text.size() ? text[i + 1].toUpper() : QChar();
        const bool operandBefore = last == u')' || isDigit(last) || isVariable(last);
        if (afterOperator.contains(last) || (operandBefore && !next.isNull() && operators.contains(next)))
            out += c;
    }
    return out;
}

MiniRechnerResult MiniRechnerEvaluate(const QString &text, int line, const MiniRechnerVariables &variables)
{
    if (!knownCharacters(text))
        return {0, MiniRechnerUnknownCharacter};
    const QString s = MiniRechnerEvaluationForm(text);
    if (s.isEmpty())
        return {};
    if (const int code = checkLine(s, line))
        return {0, code};

    std::vector<Token> tokens;
    if (const int code = tokenize(s, variables, tokens))
        return {0, code};
    Evaluation evaluation;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token *next = i + 1 < tokens.size() ? &tokens[i + 1] : nullptr;
        if (const int code = evaluation.push(tokens[i], next))
            return {0, code};
    }
    const std::optional<long double> value = evaluation.single();
    if (!value)
        return {0, MiniRechnerNoSingleResult};
    if (*value >= ResultLimit || *value <= -ResultLimit)
        return {*value, 12};
    return {*value, 0};
}

QString MiniRechnerErrorText(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Anfang muß Zahl (bzw. Variable A,B,C) oder Klammerausdruck sein");
    case 2:
        return QStringLiteral("Abschluß muß Zahl (bzw. Variable A,B,C), Klammerausdruck, Prozent oder = sein");
    case 3:
        return QStringLiteral("Öffnende Klammer fehlt");
    case 4:
        return QStringLiteral("Schließende Klammer fehlt");
    case 6:
        return QStringLiteral("Zahl mit mehr als einem Dezimalkomma");
    case 8:
        return QStringLiteral("Division durch Null ist nicht möglich");
    case 12:
        return QStringLiteral("Das Ergebnis zu groß");
    case 13:
        return QStringLiteral("Zahlenbereich ist überschritten (ca. 10.000 Milliarden)");
    case 14:
    case 15:
    case 16:
        return QStringLiteral("Die verwendete Variable ") + QChar(u'A' + (code - 14)) +
               QStringLiteral(" ist nicht fehlerfrei");
    case 21:
        return QStringLiteral("Rechenzeichen ist nur vor Zahlen (bzw. Variablen A,B,C) oder Klammerausdrücken erlaubt");
    case 22:
        return QStringLiteral("Klammer-auf ist nur vor Zahlen (bzw. Variablen A,B,C) oder Klammerausdrücken erlaubt");
    case 23:
        return QStringLiteral("Klammerausdrücke sind nur vor Rechenzeichen, Klammer-zu Prozent oder = erlaubt");
    case 24:
        return QStringLiteral("Klammerausdrücke direkt nach Zahlen (bzw. Variablen A,B,C) sind nicht erlaubt");
    case 26:
        return QStringLiteral(
            "Nach Prozent, %- und %+ darf keine Zahl (bzw. Variablen A,B,C) oder Klammerausdruck folgen");
    case 28:
        return QStringLiteral("Prozent nur nach Zahlen (bzw. Variablen A,B,C) oder Klammerausdrücken erlaubt");
    case 40:
        return QStringLiteral("Der Operator %+ ist nur in der Form  ... * ... %+  zulässig (entspricht  ... + ... %)");
    case 41:
        return QStringLiteral("Der Operator %- ist nur in der Form  ... * ... %-  zulässig (entspricht  ... - ... %)");
    case 42:
        return QStringLiteral("Der Operator %+ erfordert die Form  ... * ... %+ (entspricht  ... + ... %)");
    case 43:
        return QStringLiteral("Der Operator %- erfordert die Form  ... * ... %- (entspricht  ... - ... %)");
    case 50:
        return QStringLiteral("Variablen (A,B,C) dürfen nicht ohne Rechenzeichen direkt verbunden sein");
    case 51:
        return QStringLiteral("Variablen (A,B,C) dürfen nicht ohne Rechenzeichen direkt auf Zahlen folgen");
    case 52:
        return QStringLiteral("Variablen (A,B,C) dürfen nicht ohne Rechenzeichen direkt vor Zahlen stehen");
    case 61:
    case 62:
    case 63:
        return QStringLiteral("Variable ") + QChar(u'A' + (code - 61)) +
               QStringLiteral(
                   " hier nicht erlaubt - nur vorhergehende Variablen sind möglich (z.B. A in B oder C etc.)");
    default:
        return QStringLiteral("Unbekannter Fehler");
    }
}
