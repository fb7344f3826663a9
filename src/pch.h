// Precompiled header: the heavy third-party headers that most files include.
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/wx.h>
#include <wx/hashmap.h>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <boost/make_shared.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/signals2.hpp>
#include <boost/bind/bind.hpp>
#include <boost/function.hpp>
#include <boost/filesystem.hpp>
#endif
