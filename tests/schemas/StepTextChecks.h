#pragma once
// Checks on a written STEP text, made on the text itself rather than through the library that wrote it. The regular
// expressions of every test are run here: the engine's templates take seconds to compile in each unit that uses them.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The entity names of a STEP text's instance lines, each with how often it occurs.
std::map<std::string, int> instanceCounts(const std::string& text);
// The text with every instance number reduced to "#": the writer numbers the instances in the order it writes them.
std::string withoutNumbers(const std::string& text);
// The instance lines of a STEP text with every instance number reduced to "#": two texts that hold the same instances
// give the same lines, however the writer numbered them.
std::multiset<std::string> instanceLines(const std::string& text);
// The instance numbers the data section references outside its texts but does not define.
std::set<std::int32_t> undefinedReferences(const std::string& text);
// Every aggregate written "()" where the schema of the text's FILE_SCHEMA asks for one member at least, as
// "#n=NAME attribute k" (k counted from 1 among all the entity's attributes); empty when there is none. A text
// without the FILE_SCHEMA of a known release gives one finding that says so.
std::vector<std::string> emptyRequiredAggregates(const std::string& text);
// Every parameter that holds a "*" (outside its texts) where the entity does not derive the attribute: "*" stands
// for a derived value only, and in a list for nothing at all. Reported and judged as emptyRequiredAggregates does.
std::vector<std::string> starsOutsideDerived(const std::string& text);
// The matches of an ECMAScript regular expression in the text, in order, each as its groups (the whole match first;
// a group that took no part is empty).
std::vector<std::vector<std::string>> patternMatches(const std::string& text, const std::string& pattern);
// Whether the regular expression matches somewhere in the text.
bool containsPattern(const std::string& text, const std::string& pattern);
