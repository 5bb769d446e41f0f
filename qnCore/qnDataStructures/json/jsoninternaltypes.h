// The wrapper kinds of JSON items, one for each kind that callers tell apart.
#pragma once

#include <qnCore/qnDataStructures/json/jsoninternalbase.h>

namespace Quenta {
namespace Json {

class CInternalObject : public CInternalBase
{
public:
    explicit CInternalObject(cJSON* item) : CInternalBase(item) {}
    ~CInternalObject() override {}
    int GetType() const override { return 0; }
};

class CInternalArray : public CInternalBase
{
public:
    explicit CInternalArray(cJSON* item) : CInternalBase(item) {}
    ~CInternalArray() override {}
    int GetType() const override { return 1; }
};

class CInternalString : public CInternalBase
{
public:
    explicit CInternalString(cJSON* item) : CInternalBase(item) {}
    ~CInternalString() override {}
    int GetType() const override { return 2; }
    String::CSmartString<wchar_t> GetString() const override;
};

// Text written into the output without quotation marks; only JSON literals get here.
class CInternalPureString : public CInternalBase
{
public:
    explicit CInternalPureString(cJSON* item) : CInternalBase(item) {}
    ~CInternalPureString() override {}
    int GetType() const override { return 2; }
    String::CSmartString<wchar_t> GetString() const override;
};

class CInternalBool : public CInternalBase
{
public:
    explicit CInternalBool(cJSON* item) : CInternalBase(item) {}
    ~CInternalBool() override {}
    int GetType() const override { return 3; }
    String::CSmartString<wchar_t> GetString() const override;
};

class CInternalNumber : public CInternalBase
{
public:
    explicit CInternalNumber(cJSON* item) : CInternalBase(item) {}
    ~CInternalNumber() override {}
    int GetType() const override { return 4; }
    String::CSmartString<wchar_t> GetString() const override;
};

class CInternalNull : public CInternalBase
{
public:
    explicit CInternalNull(cJSON* item) : CInternalBase(item) {}
    ~CInternalNull() override {}
    int GetType() const override { return 6; }
};

} // namespace Json
} // namespace Quenta
