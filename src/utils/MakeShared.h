#pragma once
// One block for an object and its shared count, as boost::make_shared makes
// it, handed out without a change of the count. boost::make_shared returns a
// copy of the pointer it made and then drops the original: two locked
// changes of the count for every object, which a load that makes a million
// codings pays a million times over. Here the pointer is moved out instead.
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <new>
#include <utility>

namespace vn {

template <class T, class... Args>
boost::shared_ptr<T> makeShared(Args&&... args) {
    using Deleter = boost::detail::sp_ms_deleter<T>;
    boost::shared_ptr<T> made(static_cast<T*>(nullptr), boost::detail::sp_inplace_tag<Deleter>());
    auto* deleter = static_cast<Deleter*>(made._internal_get_untyped_deleter());
    T* object = ::new (deleter->address()) T(std::forward<Args>(args)...);
    deleter->set_initialized();
    boost::detail::sp_enable_shared_from_this(&made, object, object);
    return boost::shared_ptr<T>(std::move(made), object);
}

// Asks memory, for a change, for the shared count in front of an object
// made in one block with it (here or by boost::make_shared). Changes
// nothing; an object made otherwise only has a line fetched for nothing.
template <class T>
void prefetchCount(const T* object) {
    if (object == nullptr) return;
    // The count's block holds its table pointer and counts, the object's
    // pointer and the deleter's flag before the object.
    __builtin_prefetch(reinterpret_cast<const char*>(object) - 32, 1);
}

}  // namespace vn
