#pragma once
// Checks on a written STEP text, made on the text itself rather than through the library that wrote it.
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
