/*
 * Reads LP text into an MpsModel and writes an LpStandardForm as LP text. For reading, LpTokens
 * first cuts the whole text into tokens, and LpParser then walks them once: the objective, then
 * constraints or bounds according to the last section keyword, until the end. Columns are numbered
 * in the order their names first appear, and costs, row entries and bounds reach them by that
 * number. A syntax error ends the read with a DataFileError that gives the line. For writing,
 * LpNames first turns names into ones the reader accepts, and AppendTerms lays out the sums.
 */
#include "datafiles/LpFile.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "datafiles/DataFileError.h"
#include "datafiles/DecimalText.h"
#include "io/FileIo.h"

namespace opt {

namespace {

// A bound of this magnitude or more is no bound.
constexpr double LpNoBound = 1e20;

// Quadratic covers [ ] ^ and *. They are cut as tokens so that the parser can refuse them with a
// message about quadratic terms rather than as stray characters.
enum class TokenKind { Name, Number, Sign, Compare, Colon, Quadratic, End };

// Text is a view into the text being read, not a copy, so a token is good for as long as that text
// lives.
struct Token {
    TokenKind Kind = TokenKind::End;
    std::string_view Text;
    double Value = 0;       // a number's value; a sign's +1 or -1
    char Compare = 0;       // '<' for <, <=, =<; '>' for >, >=, =>; '=' for =
    std::int64_t Line = 0;  // counted from 1
    // True for the first token of a line; keywords, one-line expressions and bounds depend on it.
    bool StartsLine = false;
};

// Signs, comparisons, colons and blanks are not among these, so they end a name: x1-x2 is three
// tokens, while x/2 is one name. Digits and the period are allowed inside a name, but Scan tries a
// number first, so a name cannot begin with a digit.
bool IsNameCharacter(char ch) {
    static const std::string_view others = "!\"#$%&()/,.;?@_`'{}|~";
    return std::isalnum(static_cast<unsigned char>(ch)) || others.find(ch) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
}

// The text cut into tokens; a backslash starts a comment to the end of its line.
class LpTokens {
public:
    LpTokens(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) { Scan(); }
    // An index past the end gives the End token, so the parser may look ahead without a bounds
    // test. This relies on Scan having put at least that token in the list.
    const Token& At(std::size_t index) const { return index < tokens_.size() ? tokens_[index] : tokens_.back(); }

private:
    void Scan();
    [[noreturn]] void Fail(const std::string& what, std::int64_t line) const {
        throw DataFileError(ReadErrorText(what, fileName_, line));
    }

    std::string_view text_;
    const std::string& fileName_;
    std::vector<Token> tokens_;
};

void LpTokens::Scan() {
    std::int64_t line = 1;
    bool lineStart = true;
    std::size_t pos = 0;
    // The pointer returned is good until the next push, which may move the vector's tokens.
    const auto push = [&](TokenKind kind, std::size_t start, std::size_t end) {
        Token token;
        token.Kind = kind;
        token.Text = text_.substr(start, end - start);
        token.Line = line;
        token.StartsLine = lineStart;
        lineStart = false;
        tokens_.push_back(token);
        return &tokens_.back();
    };
    while (pos < text_.size()) {
        const char ch = text_[pos];
        const char next = pos + 1 < text_.size() ? text_[pos + 1] : '\0';
        if (ch == '\n') {
            ++line;
            lineStart = true;
            ++pos;
        } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
            ++pos;
        } else if (ch == '\\') {
            while (pos < text_.size() && text_[pos] != '\n') ++pos;
        } else if (std::isdigit(static_cast<unsigned char>(ch)) || (ch == '.' && std::isdigit(static_cast<unsigned char>(next)))) {
            // Digits and periods are taken together, so 1.2.3 is one token that ParseDecimal
            // refuses, not the two numbers 1.2 and .3.
            const std::size_t start = pos;
            while (pos < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos])) || text_[pos] == '.')) ++pos;
            if (pos < text_.size() && (text_[pos] == 'e' || text_[pos] == 'E')) {
                // The exponent is tried ahead of pos, which moves when digits are found: 2e5 is
                // one number, while 2e + y is cut into 2, e, + and y.
                std::size_t exponent = pos + 1;
                if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
                if (exponent < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exponent]))) {
                    pos = exponent;
                    while (pos < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos]))) ++pos;
                }
            }
            Token* token = push(TokenKind::Number, start, pos);
            bool read = false;
            // ParseDecimal raises RunTimeError for a number too large for a double; catching it
            // here gives the same message, with the line, as for a malformed number.
            try {
                read = ParseDecimal(token->Text, token->Value);
            } catch (const RunTimeError&) {
                read = false;
            }
            if (!read) Fail(std::string(token->Text) + " is not a number.", line);
        } else if (ch == '+' || ch == '-') {
            push(TokenKind::Sign, pos, pos + 1)->Value = ch == '+' ? 1 : -1;
            ++pos;
        } else if (ch == '<' || ch == '>' || ch == '=') {
            const std::size_t start = pos++;
            char compare = ch;
            if (ch == '=' && (next == '<' || next == '>')) {
                compare = next;
                ++pos;
            } else if (ch != '=' && next == '=') {
                ++pos;
            }
            push(TokenKind::Compare, start, pos)->Compare = compare;
        } else if (ch == ':') {
            push(TokenKind::Colon, pos, pos + 1);
            ++pos;
        } else if (ch == '[' || ch == ']' || ch == '^' || ch == '*') {
            push(TokenKind::Quadratic, pos, pos + 1);
            ++pos;
        } else if (IsNameCharacter(ch)) {
            const std::size_t start = pos;
            while (pos < text_.size() && IsNameCharacter(text_[pos])) ++pos;
            push(TokenKind::Name, start, pos);
        } else {
            // A byte that cannot be printed is shown by its code, such as 0x1A, which fits the
            // buffer with its closing zero.
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(ch)));
            Fail(std::isprint(static_cast<unsigned char>(ch)) ? "The character " + std::string(1, ch) + " has no meaning here."
                                                              : "The byte " + std::string(code) + " has no meaning here.",
                 line);
        }
    }
    // KeywordHere takes this token for the keyword End, so a file that lacks the word still ends
    // in the normal way.
    Token end;
    end.Line = line;
    end.StartsLine = true;
    tokens_.push_back(end);
}

enum class Keyword { None, Minimize, Maximize, SubjectTo, Bounds, Integer, SemiContinuous, Sos, End };

// A sum of terms and a constant, as one side of a row reads.
struct Expression {
    // A column stands here at most once, because ReadExpression adds up repeated terms.
    std::vector<std::pair<int, double>> Terms;  // (column, coefficient) in the order read
    double Constant = 0;
};

// The reading position next_ moves forward and does not go back; Peek and KeywordHere look without
// moving it. Run moves the model out, so one parser serves one call.
class LpParser {
public:
    // The whole text is scanned before any parsing, so a stray character on the last line is
    // reported ahead of a missing objective on the first.
    LpParser(std::string_view text, const std::string& fileName) : tokens_(text, fileName), fileName_(fileName) {}
    MpsModel Run();

private:
    // The reference stays good while the parser lives, since the token list no longer changes
    // after the scan; callers hold on to tokens after Take for their messages.
    const Token& Peek(std::size_t ahead = 0) const { return tokens_.At(next_ + ahead); }
    const Token& Take() { return tokens_.At(next_++); }
    // The keyword that the tokens at the reading position begin (at the start
    // of a line, not followed by a colon), with the count of its tokens.
    Keyword KeywordHere(std::size_t& length) const;
    Keyword TakeKeyword();
    void ReadObjective();
    void ReadConstraint();
    void ReadBound();
    // Terms and constants up to a comparison, a label, a keyword or the end;
    // with `oneLine`, also up to the end of the line once something is read.
    Expression ReadExpression(bool oneLine);
    // A bound's value: an optional sign, then a number or inf / infinity.
    double ReadValue();
    int Column(std::string_view name);
    std::string RowName(const Token& at);
    [[noreturn]] void Fail(const std::string& what, const Token& at) const {
        throw DataFileError(ReadErrorText(what, fileName_, at.Line));
    }

    LpTokens tokens_;
    const std::string& fileName_;
    std::size_t next_ = 0;
    MpsModel model_;
    // Maps a name to its index in model_.Columns. Column adds to this map, to the model's columns
    // and to termMark_ together, so that one index fits them all.
    std::unordered_map<std::string, int> columns_;
    std::set<std::string> rowNames_;
    std::vector<int> termMark_;  // per column, the position + 1 of its term in the expression being read
};

Keyword LpParser::KeywordHere(std::size_t& length) const {
    const Token& token = Peek();
    length = 1;
    if (token.Kind == TokenKind::End) return Keyword::End;
    // The place on the line decides: a variable named max in the middle of a line stays a
    // variable.
    if (token.Kind != TokenKind::Name || !token.StartsLine) return Keyword::None;
    const std::string word = Lower(token.Text);
    const std::string second = Peek(1).Kind == TokenKind::Name ? Lower(Peek(1).Text) : "";
    if ((word == "subject" && second == "to") || (word == "such" && second == "that")) {
        length = 2;
        return Peek(2).Kind == TokenKind::Colon ? Keyword::None : Keyword::SubjectTo;
    }
    // A word with a colon after it is a label, so a row may be called min or bounds.
    if (Peek(1).Kind == TokenKind::Colon) return Keyword::None;
    if (word == "minimize" || word == "minimise" || word == "minimum" || word == "min") return Keyword::Minimize;
    if (word == "maximize" || word == "maximise" || word == "maximum" || word == "max") return Keyword::Maximize;
    if (word == "st" || word == "s.t." || word == "st.") return Keyword::SubjectTo;
    if (word == "bounds" || word == "bound") return Keyword::Bounds;
    if (word == "general" || word == "generals" || word == "gen" || word == "integer" || word == "integers" ||
        word == "binary" || word == "binaries" || word == "bin")
        return Keyword::Integer;
    if (word == "semi" || word == "semis" || word == "semi-continuous") return Keyword::SemiContinuous;
    if (word == "sos") return Keyword::Sos;
    if (word == "end") return Keyword::End;
    return Keyword::None;
}

Keyword LpParser::TakeKeyword() {
    std::size_t length = 0;
    const Keyword keyword = KeywordHere(length);
    // The closing End token is left in place; a written keyword is passed over with one token, or
    // two for Subject To.
    if (keyword != Keyword::None && Peek().Kind != TokenKind::End) next_ += length;
    return keyword;
}

MpsModel LpParser::Run() {
    const Token& first = Peek();
    const Keyword sense = TakeKeyword();
    if (sense != Keyword::Minimize && sense != Keyword::Maximize)
        Fail("An LP file begins with its objective: Minimize or Maximize.", first);
    model_.HasSense = true;
    model_.Maximise = sense == Keyword::Maximize;
    ReadObjective();
    // Stays None until Subject To or Bounds is met. ReadObjective also stops at a label, and a
    // label found while the section is None is refused.
    Keyword section = Keyword::None;
    for (;;) {
        const Token& at = Peek();
        std::size_t length = 0;
        const Keyword keyword = KeywordHere(length);
        if (keyword == Keyword::None) {
            if (section == Keyword::SubjectTo) ReadConstraint();
            else if (section == Keyword::Bounds) ReadBound();
            else Fail("Constraints begin after Subject To.", at);
            continue;
        }
        // Reads the same keyword again, this time to pass over its tokens; `at` still refers to
        // its first token for the messages below.
        TakeKeyword();
        switch (keyword) {
        case Keyword::SubjectTo:
        // The two sections may come in either order and may return, since each keyword just
        // switches the section.
        case Keyword::Bounds: section = keyword; break;
        case Keyword::Integer:
            Fail("The file declares integer or binary variables; OPT solves continuous linear programs only.", at);
        case Keyword::SemiContinuous:
            Fail("The file declares semi-continuous variables; OPT solves continuous linear programs only.", at);
        case Keyword::Sos: Fail("The file declares special ordered sets; OPT solves linear programs only.", at);
        // What stands after the word End has been cut into tokens but is not parsed. The move is
        // written out because a member, unlike a local variable, is not moved by a plain return.
        case Keyword::End: return std::move(model_);
        default: Fail("The objective is given twice.", at);
        }
    }
}

int LpParser::Column(std::string_view name) {
    // One lookup both finds and adds: a new name gets the present column count as its index, so
    // the column must be appended at once. A name first met in a bound also becomes a column.
    const auto [found, added] = columns_.emplace(std::string(name), static_cast<int>(model_.Columns.size()));
    if (added) {
        MpsColumn column;
        column.Name = std::string(name);
        model_.Columns.push_back(std::move(column));
        termMark_.push_back(0);
    }
    return found->second;
}

Expression LpParser::ReadExpression(bool oneLine) {
    Expression expression;
    double sign = 1;
    bool signed_ = false;
    bool any = false;
    for (;;) {
        const Token& token = Peek();
        std::size_t length = 0;
        // With oneLine a new line ends the expression once a term is read and no sign is waiting.
        // In "x <= 4" followed by a line "y >= 1" the right side is thus 4 alone, while a line
        // that ends in + goes on to the next.
        const bool stops = token.Kind == TokenKind::Compare || token.Kind == TokenKind::End ||
                           (token.Kind == TokenKind::Name && Peek(1).Kind == TokenKind::Colon) ||
                           KeywordHere(length) != Keyword::None || (oneLine && any && !signed_ && token.StartsLine);
        if (stops) {
            if (signed_) Fail("A sign stands without a term after it.", token);
            break;
        }
        Take();
        switch (token.Kind) {
        case TokenKind::Sign:
            // Signs in a row multiply, so - - 3 x counts as 3 x.
            sign *= token.Value;
            signed_ = true;
            continue;
        case TokenKind::Quadratic:
            Fail("The file holds quadratic terms; OPT solves linear programs only.", token);
        case TokenKind::Colon: Fail("A colon stands without a name before it.", token);
        default: break;
        }
        // The sign is used up by each term, so 2 x 3 y fails at the 3; the first term alone may go
        // without one.
        if (any && !signed_) Fail("Terms are joined by + or -.", token);
        double coefficient = sign;
        std::string_view name;
        if (token.Kind == TokenKind::Number) {
            coefficient *= token.Value;
            std::size_t keywordLength = 0;
            // A name after a number is its variable, unless the name is a label, a keyword or,
            // with oneLine, the start of the next line. In "x <= 4" followed by "c2: y >= 1" the 4
            // therefore stays a constant.
            const Token& after = Peek();
            if (after.Kind == TokenKind::Name && Peek(1).Kind != TokenKind::Colon && KeywordHere(keywordLength) == Keyword::None &&
                !(oneLine && after.StartsLine)) {
                name = after.Text;
                Take();
            }
        } else {
            name = token.Text;
        }
        if (Peek().Kind == TokenKind::Quadratic) Fail("The file holds quadratic terms; OPT solves linear programs only.", Peek());
        if (name.empty()) {
            expression.Constant += coefficient;
        } else {
            const int column = Column(name);
            // The mark finds an earlier term without a search. For x + y + x the marks become 1
            // for x and 2 for y; the second x finds mark 1 and adds to that term, giving 2 x + y.
            int& mark = termMark_[static_cast<std::size_t>(column)];
            if (mark > 0 && static_cast<std::size_t>(mark) <= expression.Terms.size() &&
                expression.Terms[static_cast<std::size_t>(mark - 1)].first == column) {
                expression.Terms[static_cast<std::size_t>(mark - 1)].second += coefficient;
            } else {
                expression.Terms.emplace_back(column, coefficient);
                mark = static_cast<int>(expression.Terms.size());
            }
        }
        sign = 1;
        signed_ = false;
        any = true;
    }
    // Clearing just the columns used here puts all marks back to 0 for the next expression without
    // a pass over every column.
    for (const auto& [column, value] : expression.Terms) termMark_[static_cast<std::size_t>(column)] = 0;
    return expression;
}

void LpParser::ReadObjective() {
    if (Peek().Kind == TokenKind::Name && Peek(1).Kind == TokenKind::Colon) {
        model_.ObjectiveName = std::string(Take().Text);
        Take();
    }
    // The default counts as a name in use: RowName refuses a row with the objective's name.
    if (model_.ObjectiveName.empty()) model_.ObjectiveName = "obj";
    const Expression objective = ReadExpression(false);
    for (const auto& [column, value] : objective.Terms) model_.Columns[static_cast<std::size_t>(column)].Cost += value;
    // The MPS form keeps the constant negated on the objective row.
    model_.ObjectiveRhs = -objective.Constant;
    if (Peek().Kind == TokenKind::Compare) Fail("The objective holds a comparison.", Peek());
}

std::string LpParser::RowName(const Token& at) {
    std::string name;
    if (Peek().Kind == TokenKind::Name && Peek(1).Kind == TokenKind::Colon) {
        name = std::string(Take().Text);
        Take();
    } else {
        // The number counts all rows so far, labelled or not: an unnamed third row is R3. The name
        // must be made before the row is added.
        name = "R" + std::to_string(model_.Rows.size() + 1);
    }
    if (!rowNames_.insert(name).second || name == model_.ObjectiveName) Fail("Constraint " + name + " is named twice.", at);
    return name;
}

void LpParser::ReadConstraint() {
    const Token& start = Peek();
    const std::string name = RowName(start);
    // The left side may run over several lines, because the comparison still to come marks its
    // end. The sides after a comparison are read with oneLine, since the next row may have no
    // label to show where it begins.
    const Expression left = ReadExpression(false);
    const Token& compare = Take();
    if (compare.Kind != TokenKind::Compare) Fail("Constraint " + name + " needs <=, >= or =.", compare);
    const Expression right = ReadExpression(true);
    MpsRow row;
    row.Name = name;
    std::vector<std::pair<int, double>> terms;
    if (Peek().Kind == TokenKind::Compare) {
        // lo <= terms <= hi (or hi >= terms >= lo): a ranged row.
        const Token& second = Take();
        const Expression far = ReadExpression(true);
        // The outer sides must be constants, and both comparisons must point the same way.
        if (!left.Terms.empty() || !far.Terms.empty() || compare.Compare == '=' || second.Compare != compare.Compare)
            Fail("A constraint with two comparisons reads lo <= terms <= hi.", second);
        // A constant in the middle moves to both sides: 1 <= x + 2 <= 5 gives low -1 and high 3.
        double low = left.Constant - right.Constant;
        double high = far.Constant - right.Constant;
        // For 5 >= x >= 1 the first side is the upper one.
        if (compare.Compare == '>') std::swap(low, high);
        if (low > high) Fail("The sides of constraint " + name + " cross.", second);
        // A ranged row is kept as its lower side and a width: 1 <= x + y <= 5 becomes sense G, Rhs
        // 1 and Range 4. Equal sides pass the test above and give a width of 0.
        row.Sense = 'G';
        row.Rhs = low;
        row.HasRange = true;
        row.Range = high - low;
        terms = right.Terms;
    } else if (left.Terms.empty()) {
        // A constant before the terms (4 >= x): the row read the other way round.
        row.Sense = compare.Compare == '<' ? 'G' : compare.Compare == '>' ? 'L' : 'E';
        // For 4 >= x + 1 the sense is L and the right side 4 - 1 = 3.
        row.Rhs = left.Constant - right.Constant;
        terms = right.Terms;
    } else {
        row.Sense = compare.Compare == '<' ? 'L' : compare.Compare == '>' ? 'G' : 'E';
        // Constants gather on the right and terms on the left: 2 x + 3 <= x + 8 gives Rhs 5.
        row.Rhs = right.Constant - left.Constant;
        terms = left.Terms;
        // A right-hand term is taken off its left-hand partner, here 2 x - x = 1 x, or joins with
        // its sign turned. A term that cancels stays in the row with the value 0.
        for (const auto& [column, value] : right.Terms) {
            bool merged = false;
            for (auto& term : terms)
                if (term.first == column) {
                    term.second -= value;
                    merged = true;
                }
            if (!merged) terms.emplace_back(column, -value);
        }
    }
    if (terms.empty()) Fail("Constraint " + name + " holds no variable.", start);
    // Taken before the row is added, so it is the index the row will get; the coefficients are
    // stored by column and refer to the row by this index.
    const int index = static_cast<int>(model_.Rows.size());
    model_.Rows.push_back(row);
    for (const auto& [column, value] : terms) model_.Columns[static_cast<std::size_t>(column)].Entries.emplace_back(index, value);
}

double LpParser::ReadValue() {
    // The sign applies to infinity as well: - inf gives -MpsInfinity.
    double sign = 1;
    while (Peek().Kind == TokenKind::Sign) sign *= Take().Value;
    const Token& token = Take();
    double value = 0;
    if (token.Kind == TokenKind::Number) value = token.Value;
    else if (token.Kind == TokenKind::Name && (Lower(token.Text) == "inf" || Lower(token.Text) == "infinity"))
        value = MpsInfinity;
    else
        Fail("A bound needs a number here.", token);
    return value * sign;
}

// Reads x free, x >= 2, 2 <= x or 0 <= x <= 4. Each comparison is stored as seen from the
// variable, so the last form gives ('>', 0) and ('<', 4), which set Lower to 0 and Upper to 4.
void LpParser::ReadBound() {
    const Token& start = Peek();
    const bool valueFirst = start.Kind == TokenKind::Number || start.Kind == TokenKind::Sign ||
                            (start.Kind == TokenKind::Name && Peek(1).Kind == TokenKind::Compare &&
                             (Lower(start.Text) == "inf" || Lower(start.Text) == "infinity"));
    // (value, comparison as seen from the variable): x >= v reads '>' ; v <= x also '>'.
    std::vector<std::pair<char, double>> sides;
    const auto flipped = [](char compare) { return compare == '<' ? '>' : compare == '>' ? '<' : '='; };
    std::string_view name;
    if (valueFirst) {
        const double value = ReadValue();
        const Token& compare = Take();
        if (compare.Kind != TokenKind::Compare) Fail("A bound needs <=, >= or =.", compare);
        sides.emplace_back(flipped(compare.Compare), value);
    }
    const Token& variable = Take();
    if (variable.Kind != TokenKind::Name) Fail("A bound names a variable.", variable);
    name = variable.Text;
    // Column may add to the vector and move its elements, so the reference is taken after that
    // call; nothing later in this method may add a column.
    MpsColumn& column = model_.Columns[static_cast<std::size_t>(Column(name))];
    // On the next line the word free would be a variable's name, so it counts on the same line
    // alone.
    if (!valueFirst && Peek().Kind == TokenKind::Name && Lower(Peek().Text) == "free" && !Peek().StartsLine) {
        Take();
        column.Lower = -MpsInfinity;
        column.Upper = MpsInfinity;
        return;
    }
    // After 2 <= x a second comparison must stand on the same line; after x alone it may follow on
    // the next.
    if (Peek().Kind == TokenKind::Compare && (!valueFirst || !Peek().StartsLine)) {
        const Token& compare = Take();
        sides.emplace_back(compare.Compare, ReadValue());
    }
    if (sides.empty()) Fail("A bound needs <=, >= or = and a value, or free.", Peek());
    for (const auto& [compare, value] : sides) {
        if ((compare == '>' && value == MpsInfinity) || (compare == '<' && value == -MpsInfinity) ||
            (compare == '=' && std::isinf(value)))
            Fail("Variable " + std::string(name) + " is bounded by an infinity on the wrong side.", start);
        // Beyond LpNoBound a value means no bound on its side.
        const bool none = std::fabs(value) >= LpNoBound;
        // An equals sign passes both tests, so x = 3 sets both bounds to 3. A bound of one side
        // leaves the other as it was: x <= 4 does not touch Lower.
        if (compare != '<') column.Lower = none ? -MpsInfinity : value;
        if (compare != '>') column.Upper = none ? MpsInfinity : value;
    }
}

// Names that the format reads: allowed characters only, not beginning with
// a digit or period, not a word the reader takes for a keyword or a
// number, each used once.
class LpNames {
public:
    // Makes the wanted name readable and then unique among those this object has given out; "unit
    // cost" becomes unit_cost.
    std::string Take(const std::string& wanted) {
        std::string name;
        for (char ch : wanted) name.push_back(IsNameCharacter(ch) ? ch : '_');
        // The tests below look at the first character, so the name must not be empty.
        if (name.empty()) name = "_";
        const std::string lower = Lower(name);
        // Must keep in step with the words KeywordHere knows, compared in lower case as there;
        // free, inf and infinity are listed because ReadBound gives them a meaning.
        static const std::set<std::string> reserved = {
            "minimize", "minimise", "minimum", "min", "maximize", "maximise", "maximum", "max", "subject", "such",
            "st", "s.t.", "st.", "bounds", "bound", "general", "generals", "gen", "integer", "integers", "binary",
            "binaries", "bin", "semi", "semis", "sos", "end", "free", "inf", "infinity"};
        // The underscore turns 2x into _2x and max into _max. A name such as e5 gets one too,
        // because right behind a coefficient it would read as an exponent.
        if (std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '.' || reserved.count(lower) ||
            ((lower[0] == 'e') && lower.size() > 1 && std::isdigit(static_cast<unsigned char>(lower[1]))))
            name = "_" + name;
        const std::string base = name;
        // Insert fails while the name is in use, so a second x becomes x_2 and a third x_3.
        for (int k = 2; !taken_.insert(name).second; ++k) name = base + "_" + std::to_string(k);
        return name;
    }

private:
    std::set<std::string> taken_;
};

// One row's terms, wrapped before a term once a line holds about 70 characters.
void AppendTerms(std::string& text, const std::vector<std::pair<int, double>>& terms,
                 const std::vector<std::string>& names) {
    // Measured from the last line feed, so a label already in the text counts towards the line's
    // length.
    std::size_t lineStart = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    bool first = true;
    for (const auto& [variable, value] : terms) {
        // ReadExpression wants a sign between terms, so a positive term goes without its + when it
        // is the first.
        std::string term = value < 0 ? "- " : first ? "" : "+ ";
        const double magnitude = std::fabs(value);
        if (magnitude != 1) term += DecimalText(magnitude) + " ";
        term += names[static_cast<std::size_t>(variable)];
        if (text.size() - lineStart + term.size() > 70) {
            text += "\r\n   ";
            // Points at the first of the three blanks just added, so they count as part of the new
            // line.
            lineStart = text.size() - 3;
        } else if (!first) {
            text += " ";
        }
        text += term;
        first = false;
    }
}

}  // namespace

MpsModel ParseLp(std::string_view text, const std::string& fileName) { return LpParser(text, fileName).Run(); }

MpsModel ReadLpFile(const std::string& path, const std::string& fileName) {
    return ParseLp(ReadWholeFile(path), fileName);
}

// The variables keep the form's order, so the index in a cost or row entry also finds the name to
// write.
std::string LpText(const LpStandardForm& form) {
    LpNames rowNames, columnNames;
    std::vector<std::string> variables;
    for (const std::string& name : form.Variables) variables.push_back(columnNames.Take(name));
    std::string text = "\\ " + form.Name + "\r\n";
    text += form.Maximise ? "Maximize\r\n" : "Minimize\r\n";
    // The objective takes its name first and from the same pool as the rows, so a row also called
    // obj is written as obj_2. The reader refuses a name used twice there, but keeps columns
    // apart.
    text += " " + rowNames.Take(form.ObjectiveName.empty() ? "obj" : form.ObjectiveName) + ": ";
    std::vector<std::pair<int, double>> costs;
    for (std::size_t j = 0; j < form.Costs.size(); ++j)
        if (form.Costs[j] != 0) costs.emplace_back(static_cast<int>(j), form.Costs[j]);
    if (costs.empty() && !variables.empty()) text += "0 " + variables[0];
    AppendTerms(text, costs, variables);
    text += "\r\nSubject To\r\n";
    // Rows come out by group, first <=, then =, then >=, and keep their order within a group.
    const std::pair<const std::vector<LpRow>*, const char*> groups[] = {
        {&form.Less, "<="}, {&form.Equal, "="}, {&form.Greater, ">="}};
    for (const auto& [group, compare] : groups) {
        for (const LpRow& row : *group) {
            text += " " + rowNames.Take(row.Name) + ": ";
            std::vector<std::pair<int, double>> terms;
            for (const auto& entry : row.Entries)
                if (entry.second != 0) terms.push_back(entry);
            // The reader refuses a constraint without a variable, so a row whose entries are all
            // zero is written with 0 times the first variable.
            if (terms.empty() && !variables.empty()) text += "0 " + variables[0];
            AppendTerms(text, terms, variables);
            // The right side closes the line, which is where the reader stops reading it.
            text += " " + std::string(compare) + " " + DecimalText(row.Rhs) + "\r\n";
        }
    }
    return text + "End\r\n";
}

}  // namespace opt
