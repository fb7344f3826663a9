#pragma once
// Deleter of the shared pointers to the null objects (null code, memo,
// document and project): those objects live for the whole run and are never
// deleted through a shared pointer.

struct NullDeleter {
    void operator()(const void*) const {}
};
