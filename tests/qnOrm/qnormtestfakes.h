// Fakes shared by the ORM test executables: a file over bytes and an adapter that quotes like
// SQLite.
#pragma once

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>
#include <qnCore/qnString/smartstring.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace QnOrmTest {

// An open read-only file over a copy of the given bytes.
class CBytesFile : public Quenta::CAbstractFile
{
public:
    CBytesFile(std::string bytes, const wchar_t* name, bool bOpen = true)
        : m_bytes(std::move(bytes)), m_name(name), m_bOpen(bOpen)
    {
    }
    unsigned int Read(char* buffer, unsigned int size) override
    {
        const unsigned int count = std::min<unsigned int>(size, Remaining());
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        return count;
    }
    unsigned int ReadDirect(const char*& data, unsigned int size) override
    {
        const unsigned int count = std::min<unsigned int>(size, Remaining());
        data = m_bytes.data() + m_position;
        m_position += count;
        return count;
    }
    bool Seek(unsigned int offset, TenmSeekOrigin origin) override
    {
        m_position =
            origin == SEEK_FROM_BEGIN ? offset : static_cast<unsigned int>(m_bytes.size()) - offset;
        return true;
    }
    unsigned int Tell() override { return m_position; }
    void Write(const char*, unsigned int) override {}
    unsigned int GetSize() override { return static_cast<unsigned int>(m_bytes.size()); }
    bool IsOpen() override { return m_bOpen; }
    Quenta::CFilePath GetFileName() override { return Quenta::CFilePath(m_name.c_str()); }

private:
    unsigned int Remaining() const
    {
        return static_cast<unsigned int>(m_bytes.size()) - m_position;
    }

    std::string m_bytes;
    std::wstring m_name;
    bool m_bOpen;
    unsigned int m_position = 0;
};

// Quotes as SQLite does; makes no connections.
class CQuotingAdapter : public Quenta::Database::Adapters::IDatabaseAdapter
{
public:
    String::CSmartString<wchar_t>
    EscapeString(const String::CSmartString<wchar_t>& value) const override
    {
        String::CSmartString<wchar_t> text(value);
        text.Replace(L"'", L"''");
        return String::CSmartString<wchar_t>(L"'") + text + L"'";
    }
    Quenta::Database::IConnectionParams* CreateConnectionParams() const override { return nullptr; }
    Quenta::Database::CConnection* CreateConnection() const override { return nullptr; }
    Quenta::Database::CConnection*
    OpenConnection(const Quenta::Database::IConnectionParams&) const override
    {
        return nullptr;
    }
    int GetDatabaseVersion(Quenta::Database::CConnection&) const override { return 0; }
    void SetDatabaseVersion(Quenta::Database::CConnection&, int) const override {}
    String::CSmartString<wchar_t>
    WrapScriptForeignKeysOff(const String::CSmartString<wchar_t>& script) const override
    {
        return script;
    }
};

} // namespace QnOrmTest
