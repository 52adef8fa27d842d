// The arithmetic of one line of the calculator: a line holds numbers (with the system's decimal separator),
// the variables A, B and C (the results of the lines above), + - * /, brackets, "=" and three percentage
// operators: "a + b %" is a plus b percent, "a - b %" a minus b percent, "a * b %" b percent of a, "a / b %"
// a as a percentage of b, "b %" alone b hundredths; "a * b %+" and "a * b %-" add and subtract b percent of a.
// "*" and "/" bind tighter than "+" and "-", operations of one level group from the left, a percentage operator
// belongs to the operation directly before it.
//
// Nothing here raises: a line that breaks a rule gives its error code (the texts of MiniRechnerErrorText).
#pragma once

#include <QString>

#include <array>

// A variable: the value of its line and whether the line is free of errors.
struct MiniRechnerVariable
{
    long double value = 0;
    bool valid = false;
};
using MiniRechnerVariables = std::array<MiniRechnerVariable, 3>; // A, B, C

struct MiniRechnerResult
{
    long double value = 0; // also kept for a result that is too large
    int code = 0;          // 0: no error
};

// Error codes that have no text of their own ("Unbekannter Fehler"): a character the calculator does not know,
// more tokens than the evaluation holds, and an evaluation that does not end in exactly one number.
constexpr int MiniRechnerUnknownCharacter = 97;
constexpr int MiniRechnerTooManyTokens = 98;
constexpr int MiniRechnerNoSingleResult = 99;

// The two normal forms of a line's text. Both upper-case it and turn ":" into "/" and "X" into "*".
// Evaluation: blanks dropped, "%+" and "%-" become "P" and "M", a sign at the start or after "(" becomes a
// subtraction from 0. Display: a blank is kept only after an operator or bracket, or between an operand and
// the operator that follows it.
QString MiniRechnerEvaluationForm(const QString &text);
QString MiniRechnerDisplayForm(const QString &text);

// Evaluates line `line` (1 to 4; a line may use the variables of the lines above it). An empty text is 0.
MiniRechnerResult MiniRechnerEvaluate(const QString &text, int line, const MiniRechnerVariables &variables);

// The message of an error code.
QString MiniRechnerErrorText(int code);
