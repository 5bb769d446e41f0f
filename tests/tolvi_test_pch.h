// Headers nearly every test unit includes, precompiled once with TOLVI_USE_PCH.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include <QtCore/QString>

#include <gtest/gtest.h>
