#pragma once
// The text rules of a statement's preparation and of the checks at its end,
// as pure functions of the text. The turn applies them to every line it
// fetches; the prepared programs apply them once per line and keep the result.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrik {

// A line the fetch passes over: empty once blanks are trimmed, or a comment
// (";" first after the blanks). Only blanks count: a tab makes a statement.
bool isSkippedLine(std::string_view line);
// Tabs become blanks and runs of blanks collapse to one.
std::string collapseBlanks(std::string_view text);
// A line with a colon anywhere is a label line.
bool isLabelLine(std::string_view text);
// "end if" or "endif", in any case, with blanks around it.
bool isEndIf(std::string_view text);
// Longer than four characters once trimmed and ending with "then" in any case.
bool isIfBlockHeader(std::string_view text);
// A statement with "math" anywhere (any case) gets a blank in front of every
// operator character, so that variables and operators become words of their own.
bool wantsOperatorBlanks(std::string_view text);
void insertBlanksBeforeOperators(std::string& text);
// Whether the words of the text may name variables ("~" or "#" in it).
bool mayNameVariables(std::string_view text);
// A program line written "if ~" or "if #": an advanced if without "value".
bool lacksValueKeyword(std::string_view line);

// The header statements recognised while a line is prepared.
enum class HeaderStatement : uint8_t { None, Name, Author, Queen };
HeaderStatement headerStatementOf(std::string_view prepared);

// Trims blanks from both ends and lower-cases, into `out` (which keeps its storage).
void assignLowerTrimmed(std::string& out, std::string_view text);

// The status a statement ends with after the frame's own checks, given
// whether the next program line lacks the keyword "value".
int16_t statusAtEnd(int16_t status, std::string_view statement, bool nextLineLacksValue);

}  // namespace zentrik
