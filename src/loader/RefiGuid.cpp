#include "loader/RefiGuid.h"

#include <boost/uuid/uuid_io.hpp>

// The generator's own seeding reads the system's random source.
RefiGuidGenerator::RefiGuidGenerator() = default;

std::string RefiGuidGenerator::next() { return boost::uuids::to_string(generator()); }
