#pragma once
// Random version-4 UUIDs for the REFI-QDA documents: 36 characters, lower-case
// hexadecimal digits in the groups 8-4-4-4-12. Each generator is seeded once,
// from the system's random source, when it is made.
#include <boost/random/mersenne_twister.hpp>
#include <boost/uuid/random_generator.hpp>

#include <string>

class RefiGuidGenerator {
public:
    RefiGuidGenerator();
    std::string next();

private:
    boost::uuids::basic_random_generator<boost::random::mt19937> generator;
};
