/*
 * Parses an expression's text into a tree once and evaluates that tree against bound names as
 * often as asked. Parser descends through one method per precedence level, from disjunction down
 * to primary, and its nodes own their strings, so the source text is not needed afterwards.
 * Evaluator walks the tree recursively and yields an ExpressionValue for each node it visits. Both
 * report trouble by throwing Failure, which the constructor of Expression turns into a stored
 * syntax error and evaluate into the error of an Evaluation.
 */
#include "platform/values/expression.h"

#include "platform/values/picture.h"

#include <cctype>
#include <functional>

namespace kestramole {

// Negate and Not have one operand, Operator has two, and Call has as many as the function table
// allows. Evaluator indexes them without checking, so the parser must keep to these counts.
struct Expression::Node {
    enum class Kind { Literal, Name, Negate, Not, Operator, Call };

    Kind kind;
    ExpressionValue literal;
    std::string name; ///< the name, the operator or the function
    std::vector<std::unique_ptr<Node>> operands;
};

namespace {

using Node = Expression::Node;
using NodePointer = std::unique_ptr<Node>;

/// Why an evaluation fails; caught where the evaluation began.
struct Failure {
    std::string reason;
};

// Nesting counts both negation() and signed_(), so a pair of parentheses costs two levels: 49
// nested pairs reach exactly 100, and the 50th fails.
constexpr int deepestNesting = 100;

bool startsName(char character)
{
    // The cast is needed because std::isalpha is undefined for negative values, which a plain char
    // can hold for the bytes of a UTF-8 text.
    return std::isalpha(static_cast<unsigned char>(character)) || character == '_';
}

bool continuesName(char character)
{
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

std::string quoted(std::string_view text)
{
    return "'" + std::string{text} + "'";
}

struct Function {
    std::string_view name;
    int fewestArguments;
    int mostArguments;
};

// Names are in upper case because nameOrCall folds a name before it searches here. A new entry
// also needs a branch in Evaluator::call, where a name that matches no branch is treated as ROUND.
constexpr Function functions[] = {
    {"FORMAT", 2, 2}, {"SUB", 3, 3}, {"LEFT", 2, 2},  {"UPPER", 1, 1}, {"LOWER", 1, 1}, {"CLIP", 1, 1},
    {"LEN", 1, 1},    {"INT", 1, 1}, {"ROUND", 1, 2}, {"ABS", 1, 1},   {"TODAY", 0, 0}, {"CHOOSE", 3, 3},
};

/// Reads the text into a tree; throws Failure with the reason when it is no expression.
class Parser {
public:
    explicit Parser(std::string_view text) : text_{text} {}

    NodePointer whole()
    {
        auto root = disjunction();
        skipBlanks();
        // Each rule stops at the first thing it cannot use, so leftovers show up here: 1 = 2 = 3
        // is read up to the 2 and then reported as Unexpected '= 3'.
        if (at_ < text_.size()) fail("Unexpected " + quoted(text_.substr(at_, 10)));
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& reason) const
    {
        // at_ is a byte offset from 0, while the message counts from 1.
        throw Failure{reason + " at character " + std::to_string(at_ + 1) + "."};
    }

    void skipBlanks()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }

    /// Takes the symbol when it comes next.
    bool take(std::string_view symbol)
    {
        skipBlanks();
        if (!text_.substr(at_).starts_with(symbol)) return false;
        at_ += symbol.size();
        return true;
    }

    /// Takes the keyword, whatever its letter case, when it comes next as a word of its own.
    bool takeWord(std::string_view word)
    {
        skipBlanks();
        const auto candidate = text_.substr(at_, word.size());
        // The word must be passed in upper case, since only the text is folded.
        if (upper(candidate) != word) return false;
        const auto after = at_ + word.size();
        // Keeps ORDER from being read as OR followed by DER, and the prefixed name Or:Total from
        // being read as an operator.
        if (after < text_.size() && (continuesName(text_[after]) || text_[after] == ':')) return false;
        at_ = after;
        return true;
    }

    static NodePointer make(Node::Kind kind, std::string name, std::vector<NodePointer> operands = {})
    {
        auto node = std::make_unique<Node>(Node{kind, {}, std::move(name), {}});
        node->operands = std::move(operands);
        return node;
    }

    static NodePointer pair(std::string symbol, NodePointer left, NodePointer right)
    {
        // Filled by push_back because an initializer list would have to copy the unique_ptrs.
        std::vector<NodePointer> operands;
        operands.push_back(std::move(left));
        operands.push_back(std::move(right));
        return make(Node::Kind::Operator, std::move(symbol), std::move(operands));
    }

    /// Guards the stack against a text of a thousand parentheses.
    struct Nesting {
        explicit Nesting(Parser& parser) : parser_{parser}
        {
            // When this throws, the destructor does not run and depth_ stays raised. That has no
            // effect, because the Failure ends the whole parse.
            if (++parser.depth_ > deepestNesting) parser.fail("The expression is nested too deeply");
        }
        ~Nesting() { --parser_.depth_; }
        Parser& parser_;
    };

    NodePointer disjunction()
    {
        auto left = conjunction();
        while (takeWord("OR")) left = pair("OR", std::move(left), conjunction());
        return left;
    }

    NodePointer conjunction()
    {
        auto left = negation();
        while (takeWord("AND")) left = pair("AND", std::move(left), negation());
        return left;
    }

    NodePointer negation()
    {
        const Nesting nesting{*this};
        // The operand of NOT is a whole comparison, so NOT a = b means NOT (a = b).
        if (!takeWord("NOT")) return comparison();
        std::vector<NodePointer> operand;
        operand.push_back(negation());
        return make(Node::Kind::Not, "NOT", std::move(operand));
    }

    NodePointer comparison()
    {
        auto left = concatenation();
        // The longer symbols come first, or "<=" would be taken as "<" and leave "=" where an
        // operand must start.
        for (const auto* symbol : {"<>", "<=", ">=", "=", "<", ">"})
            if (take(symbol)) return pair(symbol, std::move(left), concatenation());
        return left;
    }

    NodePointer concatenation()
    {
        auto left = sum();
        while (take("&")) left = pair("&", std::move(left), sum());
        return left;
    }

    NodePointer sum()
    {
        // Looping instead of recursing to the right groups the operators from the left: 10 - 4 - 3
        // is (10 - 4) - 3 = 3.
        auto left = product();
        for (;;) {
            if (take("+"))
                left = pair("+", std::move(left), product());
            else if (take("-"))
                left = pair("-", std::move(left), product());
            else
                return left;
        }
    }

    NodePointer product()
    {
        auto left = signed_();
        for (;;) {
            if (take("*"))
                left = pair("*", std::move(left), signed_());
            else if (take("/"))
                left = pair("/", std::move(left), signed_());
            else
                return left;
        }
    }

    NodePointer signed_()
    {
        const Nesting nesting{*this};
        // A plus adds no node, so +'abc' stays a text, whereas a minus makes Evaluator demand a
        // number.
        if (take("+")) return signed_();
        if (!take("-")) return primary();
        std::vector<NodePointer> operand;
        operand.push_back(signed_());
        return make(Node::Kind::Negate, "-", std::move(operand));
    }

    NodePointer primary()
    {
        skipBlanks();
        if (at_ >= text_.size()) fail("The expression ends too early");
        const char next = text_[at_];
        if (take("(")) {
            // Starts again at the loosest operator. The parentheses leave no node, since the shape
            // of the tree already holds the grouping.
            auto inner = disjunction();
            if (!take(")")) fail("A ')' is missing");
            return inner;
        }
        if (next == '\'' || next == '"') return literalText(next);
        if (std::isdigit(static_cast<unsigned char>(next)) || next == '.') return literalNumber();
        if (startsName(next)) return nameOrCall();
        fail("Unexpected " + quoted(text_.substr(at_, 1)));
    }

    NodePointer literalText(char quote)
    {
        std::string text;
        for (++at_;; ++at_) {
            if (at_ >= text_.size()) fail("A text lacks its closing quote");
            if (text_[at_] == quote) {
                // Of a doubled quote the first is skipped and the second appended, so 'it''s'
                // gives it's. The other kind of quote is an ordinary character here.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == quote)
                    ++at_;
                else
                    break;
            }
            text += text_[at_];
        }
        ++at_;
        auto node = make(Node::Kind::Literal, "");
        node->literal = ExpressionValue{std::move(text)};
        return node;
    }

    NodePointer literalNumber()
    {
        // Takes digits with one optional point and no exponent, so 1e3 stops after the 1 and
        // leaves e3 behind as an error. A lone "." also gets here and is refused by
        // Decimal::parse.
        const auto first = at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        if (at_ < text_.size() && text_[at_] == '.') ++at_;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        auto node = make(Node::Kind::Literal, "");
        try {
            node->literal = ExpressionValue{Decimal::parse(text_.substr(first, at_ - first))};
        } catch (const ValueError&) {
            // Moves back so that the message points to where the number starts.
            at_ = first;
            fail("Not a number");
        }
        return node;
    }

    std::string word()
    {
        const auto first = at_;
        while (at_ < text_.size() && continuesName(text_[at_])) ++at_;
        return std::string{text_.substr(first, at_ - first)};
    }

    NodePointer nameOrCall()
    {
        auto name = word();
        // The colon must follow the prefix without a blank, whereas take("(") allows blanks before
        // the parenthesis. A prefixed name returns from this branch and so is never read as a
        // call.
        if (at_ < text_.size() && text_[at_] == ':') {
            ++at_;
            if (at_ >= text_.size() || !startsName(text_[at_])) fail("A name must follow the ':'");
            return make(Node::Kind::Name, name + ":" + word());
        }
        if (!take("(")) return make(Node::Kind::Name, name);

        name = upper(name);
        const auto* function = std::find_if(std::begin(functions), std::end(functions),
                                            [&](const Function& known) { return known.name == name; });
        // A wrong function name is a syntax error, while an unbound name shows only on evaluation,
        // since the parser knows nothing of the bindings.
        if (function == std::end(functions)) fail("There is no function " + name);
        std::vector<NodePointer> arguments;
        if (!take(")")) {
            do arguments.push_back(disjunction());
            while (take(","));
            if (!take(")")) fail("A ')' is missing");
        }
        const int count = static_cast<int>(arguments.size());
        if (count < function->fewestArguments || count > function->mostArguments)
            fail(name + " takes " + std::to_string(function->fewestArguments) +
                 (function->mostArguments > function->fewestArguments ? " or more" : "") + " arguments");
        return make(Node::Kind::Call, name, std::move(arguments));
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

/// A number that an operand stands for; a text must be a number or blank.
Decimal numberOf(const ExpressionValue& value)
{
    // Stricter than ExpressionValue::number(), which reads an unreadable text as 0: 'abc' + 1
    // fails here, while '' + 1 gives 1.
    if (!value.isText()) return value.number();
    const auto whole = value.text();
    const auto text = trim(whole);
    if (text.empty()) return 0;
    try {
        return Decimal::parse(text);
    } catch (const ValueError&) {
        throw Failure{quoted(text) + " is not a number."};
    }
}

bool looksLikeNumber(const ExpressionValue& value)
{
    if (!value.isText()) return true;
    try {
        numberOf(value);
        return true;
    } catch (const Failure&) {
        return false;
    }
}

std::weak_ordering compare(const ExpressionValue& left, const ExpressionValue& right)
{
    // Compares as numbers when at least one side is not a text and both can be read as numbers, so
    // '10' > 9 holds. Two texts compare as texts, so '10' < '9' holds as well. A date against
    // '2026-12-31' also compares as text, because that does not read as a number.
    if ((!left.isText() || !right.isText()) && looksLikeNumber(left) && looksLikeNumber(right)) {
        const auto order = numberOf(left) <=> numberOf(right);
        return order < 0   ? std::weak_ordering::less
               : order > 0 ? std::weak_ordering::greater
                           : std::weak_ordering::equivalent;
    }
    const auto first = left.text();
    const auto second = right.text();
    // One code among the two is enough. The mark is lost once & or a function such as UPPER builds
    // a new text, but CHOOSE passes it on.
    if (left.isCode() || right.isCode()) return compareCodes(clip(first), clip(second));
    return clip(first) <=> clip(second);
}

ExpressionValue truth(bool holds)
{
    // Truth is a plain number, so conditions can be counted: (1 = 1) + (2 = 2) is 2.
    return ExpressionValue{holds ? 1 : 0};
}

ExpressionValue arithmetic(const std::string& symbol, const ExpressionValue& left,
                           const ExpressionValue& right)
{
    const auto first = numberOf(left);
    const auto second = numberOf(right);
    if (symbol == "+" || symbol == "-") {
        // Date + 3, 3 + date and date - 3 become dates again, with any fraction of a day dropped
        // by toLong. 3 - date and the sum of two dates stay numbers.
        const auto result = symbol == "+" ? first + second : first - second;
        // A date moved by days stays a date; the distance of two dates is a number.
        if (left.isDate() != right.isDate() && (left.isDate() || symbol == "+"))
            return Date::fromDayNumber(result.toLong());
        return result;
    }
    if (symbol == "*") return first * second;
    if (second.isZero()) throw Failure{"Division by zero."};
    return first / second;
}

/// The characters of a UTF-8 text from the first-th (counting from 1), at most `count` of them.
std::string characters(std::string_view text, long first, long count)
{
    // Gives the byte offset behind that many characters. Each round steps over one byte and the
    // continuation bytes (10xxxxxx) after it: in "aéb" the é fills bytes 1 and 2, so startOf(2) is
    // 3. Beyond the end it gives the size of the text.
    const auto startOf = [&](long character) {
        std::size_t at = 0;
        for (long passed = 0; at < text.size() && passed < character; ++passed) do
                ++at;
            while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80);
        return at;
    };
    if (count <= 0) return "";
    // A first below 1 counts as 1 without shortening the count: SUB('abc', 0, 2) gives "ab". A
    // start beyond the end gives an empty text, since both offsets are then the size.
    const auto begin = startOf(std::max(first, 1L) - 1);
    const auto end = startOf(std::max(first, 1L) - 1 + count);
    return std::string{text.substr(begin, end - begin)};
}

bool isDatePicture(std::string_view picture)
{
    const auto notation = trim(picture);
    return notation.size() > 1 && notation[0] == '@' && (notation[1] == 'd' || notation[1] == 'D');
}

// Holds only a reference to the names, so they must outlive it; evaluate() makes a new one for
// each run.
class Evaluator {
public:
    explicit Evaluator(const BoundNames& names) : names_{names} {}

    ExpressionValue operator()(const Node& node) const
    {
        switch (node.kind) {
        case Node::Kind::Literal: return node.literal;
        case Node::Kind::Name: return lookUp(node.name);
        case Node::Kind::Negate: return -numberOf((*this)(*node.operands[0]));
        case Node::Kind::Not: return truth(!(*this)(*node.operands[0]).isTrue());
        case Node::Kind::Operator: return apply(node);
        case Node::Kind::Call: return call(node);
        }
        throw Failure{"Unknown expression."};
    }

private:
    ExpressionValue lookUp(const std::string& name) const
    {
        const auto* bound = names_.find(name);
        if (!bound) throw Failure{"The name " + name + " is not known here."};
        // A field whose text cannot be read as its type may throw ValueError here, which
        // evaluate() catches beside Failure.
        if (const auto* field = std::get_if<Field>(bound)) return ExpressionValue::of(*field);
        return std::get<ExpressionValue>(*bound);
    }

    ExpressionValue apply(const Node& node) const
    {
        const auto& symbol = node.name;
        const auto left = (*this)(*node.operands[0]);
        // Deciding before the right side is evaluated lets n <> 0 AND 10 / n > 1 yield 0 when n is
        // 0, instead of failing on the division.
        if (symbol == "AND" && !left.isTrue()) return truth(false);
        if (symbol == "OR" && left.isTrue()) return truth(true);
        const auto right = (*this)(*node.operands[1]);
        if (symbol == "AND" || symbol == "OR") return truth(right.isTrue());
        // Numbers join in their shortest form: 'Nr. ' & 12.50 gives "Nr. 12.5".
        if (symbol == "&") return left.text() + right.text();
        if (symbol == "+" || symbol == "-" || symbol == "*" || symbol == "/")
            return arithmetic(symbol, left, right);

        const auto order = compare(left, right);
        if (symbol == "=") return truth(order == 0);
        if (symbol == "<>") return truth(order != 0);
        if (symbol == "<") return truth(order < 0);
        if (symbol == ">") return truth(order > 0);
        if (symbol == "<=") return truth(order <= 0);
        // Only ">=" is left at this point. An operator added to Parser needs its own line above,
        // or it would be evaluated as ">=".
        return truth(order >= 0);
    }

    ExpressionValue call(const Node& node) const
    {
        const auto& name = node.name;
        // Must be handled before arguments[0] is read below, because TODAY has no arguments.
        if (name == "TODAY") return Date::today();
        // Evaluates the condition and then only the chosen branch, so CHOOSE(n = 0, 0, 10 / n)
        // does not fail when n is 0.
        if (name == "CHOOSE") return (*this)(*node.operands[(*this)(*node.operands[0]).isTrue() ? 1 : 2]);

        std::vector<ExpressionValue> arguments;
        for (const auto& operand : node.operands) arguments.push_back((*this)(*operand));
        // Fractions are dropped, so LEFT('abc', 2.9) gives "ab".
        const auto whole = [&](int index) { return numberOf(arguments[index]).toLong(); };
        const auto text = arguments[0].text();
        if (name == "FORMAT") return format(arguments[0], arguments[1].text());
        if (name == "SUB") return characters(text, whole(1), whole(2));
        if (name == "LEFT") return characters(text, 1, whole(1));
        if (name == "UPPER") return upper(text);
        if (name == "LOWER") return lower(text);
        if (name == "CLIP") return std::string{clip(text)};
        if (name == "LEN") return characterCount(text);

        // Stands after the text functions because it fails on a text that is no number:
        // UPPER('abc') must have returned by now.
        const auto number = numberOf(arguments[0]);
        // Cuts toward zero: 2.7 gives 2 by floor and -2.7 gives -2 by ceiling.
        if (name == "INT") return number < 0 ? number.ceiling() : number.floor();
        if (name == "ABS") return number.abs();
        const auto places = arguments.size() > 1 ? whole(1) : 0;
        // Checked while still a long, so the cast to int below cannot change the value.
        if (places < 0 || places > 30) throw Failure{"ROUND takes from 0 to 30 places."};
        return number.rounded(static_cast<int>(places));
    }

    static ExpressionValue format(const ExpressionValue& value, const std::string& notation)
    {
        try {
            const Picture picture{trim(notation)};
            // Under a date picture a number is taken as a day number and handed on as that date's
            // text, the same form a date value takes below. A text is passed on as it stands.
            if (isDatePicture(notation) && !value.isText() && !value.isDate())
                return picture.show(Date::fromDayNumber(value.number().toLong()).text());
            return picture.show(value.text());
        } catch (const std::invalid_argument&) {
            throw Failure{quoted(notation) + " is not a picture."};
        }
    }

    const BoundNames& names_;
};

std::string keyOf(std::string_view name)
{
    // Binding and lookup both use this key, so " int4:siteid " finds what was bound as
    // INT4:SiteID.
    return upper(trim(name));
}

} // namespace

ExpressionValue ExpressionValue::of(Field field)
{
    const auto text = field.text();
    switch (field.type().kind) {
    case FieldKind::Whole:
    // An empty field counts as 0; Decimal::parse would throw on it.
    case FieldKind::Decimal: return text.empty() ? Decimal{0} : Decimal::parse(text);
    case FieldKind::Real: return Decimal::fromReal(realFromText(text));
    case FieldKind::Date: return Date::parse(text);
    case FieldKind::Code: return ExpressionValue{text, true};
    case FieldKind::Text:
    case FieldKind::Time: break;
    }
    return ExpressionValue{text};
}

std::string ExpressionValue::text() const
{
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* number = std::get_if<Decimal>(&value_)) return number->text();
    return std::get<Date>(value_).text();
}

Decimal ExpressionValue::number() const
{
    if (const auto* number = std::get_if<Decimal>(&value_)) return *number;
    if (const auto* date = std::get_if<Date>(&value_)) return date->dayNumber();
    return Decimal::parseOrZero(trim(std::get<std::string>(value_)));
}

bool ExpressionValue::isTrue() const
{
    // A text counts by not being blank, whatever it says: '0' is true, while the number 0 is
    // false.
    if (const auto* text = std::get_if<std::string>(&value_)) return !trim(*text).empty();
    return !number().isZero();
}

void BoundNames::bind(std::string_view name, Field field)
{
    // Replaces an earlier binding of the same name, whether that was a field or a fixed value.
    names_.insert_or_assign(keyOf(name), field);
}

void BoundNames::bindValue(std::string_view name, ExpressionValue value)
{
    names_.insert_or_assign(keyOf(name), std::move(value));
}

void BoundNames::unbind(std::string_view name)
{
    names_.erase(keyOf(name));
}

const std::variant<Field, ExpressionValue>* BoundNames::find(std::string_view name) const
{
    const auto found = names_.find(keyOf(name));
    // The pointer leads into the map. Binding other names leaves it valid, but binding this name
    // again changes what it points to.
    return found == names_.end() ? nullptr : &found->second;
}

Expression::Expression(std::string_view text)
{
    try {
        // On a Failure root_ stays null, which is how evaluate() knows that the text did not
        // parse.
        root_ = Parser{text}.whole();
    } catch (const Failure& failure) {
        syntaxError_ = failure.reason;
    }
}

// These are defined here because unique_ptr needs the complete Node to destroy it, and the header
// only declares that type.
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

Evaluation Expression::evaluate(const BoundNames& names) const
{
    if (!root_) return {{}, syntaxError_};
    try {
        return {Evaluator{names}(*root_), {}};
    } catch (const Failure& failure) {
        return {{}, failure.reason};
    } catch (const ValueError& error) {
        // Covers errors raised outside the parser and Evaluator themselves, such as a Decimal
        // overflow. Exceptions of other types pass on to the caller.
        return {{}, error.what()};
    }
}

} // namespace kestramole
