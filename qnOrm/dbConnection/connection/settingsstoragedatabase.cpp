#include <qnOrm/dbConnection/connection/settingsstoragedatabase.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settingsstoragememory.h>

#include <map>
#include <vector>

namespace Quenta {
namespace Database {

namespace {

typedef Quenta::ISettingsStorage::TString TString;

// Names reach the SQL text itself, so only plain identifiers are taken.
bool IsPlainIdentifier(const TString& name)
{
    const wchar_t* p = name.c_str();
    if (name.IsNull() || p == nullptr || *p == 0)
        return false;
    for (const wchar_t* q = p; *q != 0; ++q) {
        const bool bLetter = (*q >= L'A' && *q <= L'Z') || (*q >= L'a' && *q <= L'z') || *q == L'_';
        const bool bDigit = *q >= L'0' && *q <= L'9';
        if (!bLetter && !(bDigit && q != p))
            return false;
    }
    return true;
}

// The one form of a key in the copy and in new rows: an absolute path.
TString Absolute(const TString& key)
{
    if (key.IsNullOrEmpty() || key.StartsWith(L"/"))
        return key;
    return TString(L"/") + key;
}

Quenta::Orm::TVariableList Values(std::initializer_list<TString> texts)
{
    Quenta::Orm::TVariableList values;
    for (const TString& text : texts)
        values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(text)));
    return values;
}

} // namespace

struct CSettingsStorageDatabase::stPrivate
{
    TString keyColumn = TString(L"");
    TString valueColumn = TString(L"");
    TString table = TString(L"");
    CConnection* pConnection = nullptr;
    Quenta::CSettingsStorageMemory memory;
    // The keys of the loaded rows as the table holds them ("a/b" and "/a/b" are one setting):
    // updates and deletes must name those rows, not the absolute form.
    std::map<TString, std::vector<TString>> rowKeys;
};

CSettingsStorageDatabase::CSettingsStorageDatabase(CConnection& connection, const TString& table,
                                                   const TString& keyColumn,
                                                   const TString& valueColumn)
    : m_p(new stPrivate)
{
    for (const TString* pName : {&table, &keyColumn, &valueColumn}) {
        if (!IsPlainIdentifier(*pName)) {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Invalid settings table or column name [%ts]", pName->c_str()));
        }
    }
    m_p->pConnection = &connection;
    m_p->table = table;
    m_p->keyColumn = keyColumn;
    m_p->valueColumn = valueColumn;
    Load();
}

CSettingsStorageDatabase::CSettingsStorageDatabase(CConnection& connection) : m_p(new stPrivate)
{
    m_p->pConnection = &connection;
}

CSettingsStorageDatabase::~CSettingsStorageDatabase() = default;

void CSettingsStorageDatabase::RequireTable() const
{
    if (m_p->table.IsEmpty())
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"The settings storage has no table"));
}

void CSettingsStorageDatabase::Load()
{
    m_p->memory.Clear();
    m_p->rowKeys.clear();
    m_p->pConnection->ExecuteQueryFormat(L"select [%ts] as K, [%ts] as V from [%ts]",
                                         m_p->keyColumn.c_str(), m_p->valueColumn.c_str(),
                                         m_p->table.c_str());
    const unsigned int rows = m_p->pConnection->GetRowCount();
    for (unsigned int row = 0; row < rows; ++row) {
        const TString stored = m_p->pConnection->GetValue(row, L"K");
        const TString key = Absolute(stored);
        m_p->memory.SetValue(key, m_p->pConnection->GetValue(row, L"V"));
        m_p->rowKeys[key].push_back(stored);
    }
}

void CSettingsStorageDatabase::Clear()
{
    RequireTable();
    const TString sql = String::FormatString(L"DELETE FROM [%ts]", m_p->table.c_str());
    m_p->pConnection->ExecuteQuery(sql.c_str());
    m_p->memory.Clear();
    m_p->rowKeys.clear();
}

bool CSettingsStorageDatabase::HasValue(const TString& key)
{
    return m_p->memory.HasValue(Absolute(key));
}

TString CSettingsStorageDatabase::GetValue(const TString& key, bool& found)
{
    return m_p->memory.GetValue(Absolute(key), found);
}

std::vector<CSettingsStorageDatabase::TString>
CSettingsStorageDatabase::RowKeys(const TString& key) const
{
    const auto it = m_p->rowKeys.find(key);
    if (it != m_p->rowKeys.end())
        return it->second;
    return {key};
}

void CSettingsStorageDatabase::SetValue(const TString& caller, const TString& value)
{
    const TString key = Absolute(caller);
    bool bFound = false;
    const TString current = m_p->memory.GetValue(key, bFound);
    if (bFound && current == value)
        return;
    RequireTable();
    // Values are bound: traces show the statement with its marks only.
    if (bFound) {
        const TString sql = String::FormatString(L"UPDATE [%ts] SET [%ts]=[[?]] WHERE [%ts]=[[?]]",
                                                 m_p->table.c_str(), m_p->valueColumn.c_str(),
                                                 m_p->keyColumn.c_str());
        for (const TString& row : RowKeys(key))
            m_p->pConnection->ExecuteQuery(sql.c_str(), Values({value, row}));
    } else {
        const TString sql = String::FormatString(
            L"INSERT INTO [%ts]([%ts],[%ts]) VALUES ([[?]],[[?]]);", m_p->table.c_str(),
            m_p->valueColumn.c_str(), m_p->keyColumn.c_str());
        m_p->pConnection->ExecuteQuery(sql.c_str(), Values({value, key}));
        m_p->rowKeys[key] = {key};
    }
    m_p->memory.SetValue(key, value);
}

void CSettingsStorageDatabase::RemoveValue(const TString& caller)
{
    RequireTable();
    const TString key = Absolute(caller);
    const TString sql = String::FormatString(L"DELETE FROM [%ts] WHERE [%ts]=[[?]]",
                                             m_p->table.c_str(), m_p->keyColumn.c_str());
    for (const TString& row : RowKeys(key))
        m_p->pConnection->ExecuteQuery(sql.c_str(), Values({row}));
    m_p->memory.RemoveValue(key);
    m_p->rowKeys.erase(key);
}

void CSettingsStorageDatabase::Flush() { m_p->memory.Flush(); }

void CSettingsStorageDatabase::ListKeys(TKeySet& keys) { m_p->memory.ListKeys(keys); }

} // namespace Database
} // namespace Quenta
