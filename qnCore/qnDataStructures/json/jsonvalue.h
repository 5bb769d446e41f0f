// One value of a JSON document: navigation, string reading and building of members and
// array elements. Values point into their document's tree and live no longer than it.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

struct cJSON;

namespace Quenta {

class CJsonDocument;

namespace Json {
class CInternalBase;
}

class CJsonValue
{
public:
    typedef boost::shared_ptr<CJsonValue> Ptr;

    // Walks the children of a value by index.
    class iterator
    {
    public:
        iterator(CJsonValue* value, int index) : m_pValue(value), m_nIndex(index) {}
        iterator& operator++()
        {
            ++m_nIndex;
            return *this;
        }
        bool operator==(const iterator& other) const
        {
            return m_pValue == other.m_pValue && m_nIndex == other.m_nIndex;
        }
        bool operator!=(const iterator& other) const { return !(*this == other); }
        Ptr operator*();
        CJsonValue* operator->() { return (**this).get(); }
        int GetIndex() const { return m_nIndex; }

    private:
        CJsonValue* m_pValue;
        int m_nIndex;
        Ptr m_current;
    };

    // Takes the wrapper over.
    CJsonValue(CJsonDocument* owner, Json::CInternalBase* wrapper);
    virtual ~CJsonValue();
    CJsonValue(const CJsonValue&) = delete;
    CJsonValue& operator=(const CJsonValue&) = delete;

    // 0 object, 1 array, 2 string, 3 bool, 4 number, 6 null.
    int GetType() const;
    int GetSize() const;
    // Absent members and elements give a value of the null kind, never an empty pointer.
    Ptr GetItem(const wchar_t* name) const;
    Ptr GetItem(int index) const;
    // The member name, "(NULL)" for an element without one.
    String::CSmartString<wchar_t> GetName() const;
    // The value's own text, or with a name that of the member ("(NULL)" when absent).
    String::CSmartString<wchar_t> GetString(const wchar_t* name = nullptr) const;
    cJSON* GetNode() const;
    CJsonDocument* GetDocument() const { return m_pOwner; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, GetSize()); }

    // Appends a deep copy of every child of the other value.
    bool AppendArrayItems(const Ptr& other);

    Ptr AddObject(const char* name);
    Ptr AddObject(const wchar_t* name);
    Ptr AddArray(const char* name);
    Ptr AddArray(const wchar_t* name);
    Ptr AddString(const char* name, const char* value);
    Ptr AddString(const wchar_t* name, const wchar_t* value);
    // Written without quotation marks; only a JSON number, true, false or null qualifies, any
    // other text is added as an ordinary string so that it cannot change the structure.
    Ptr AddPureString(const char* name, const char* value);
    Ptr AddPureString(const wchar_t* name, const wchar_t* value);
    Ptr AddNumber(const char* name, double value);
    Ptr AddNumber(const wchar_t* name, double value);
    Ptr AddNumber(const char* name, int value);
    Ptr AddNumber(const wchar_t* name, int value);
    Ptr AddBool(const char* name, bool value);
    Ptr AddBool(const wchar_t* name, bool value);
    Ptr AddNull(const char* name);
    Ptr AddNull(const wchar_t* name);
    // A deep copy of the other value with all its children.
    Ptr AddValue(const char* name, const Ptr& other);
    Ptr AddValue(const wchar_t* name, const Ptr& other);

    Ptr AddArrayObject();
    Ptr AddArrayArray();
    Ptr AddArrayString(const char* value);
    Ptr AddArrayString(const wchar_t* value);
    Ptr AddArrayPureString(const wchar_t* value);
    Ptr AddArrayNumber(double value);
    Ptr AddArrayNumber(int value);
    Ptr AddArrayBool(bool value);
    Ptr AddArrayNull();
    // The copy keeps the member name of the other value's item.
    Ptr AddArrayValue(const Ptr& other);

    // Whether the UTF-8 text is a JSON number, true, false or null.
    static bool IsJsonLiteral(const char* text);

private:
    Ptr Wrap(Json::CInternalBase* wrapper) const;
    Ptr AddMember(const char* name, cJSON* item);
    Ptr AddMember(const wchar_t* name, cJSON* item);
    Ptr AddElement(cJSON* item);

    CJsonDocument* m_pOwner;
    Json::CInternalBase* m_pWrapper;
};

} // namespace Quenta
