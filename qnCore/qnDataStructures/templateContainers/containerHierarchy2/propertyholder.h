#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace Containers2 {

// A named property of a hierarchy container, read and written as text.
class PropertyHolder
{
public:
    virtual ~PropertyHolder() = default;
    virtual bool IsDefault() const = 0;
    virtual String::CSmartString<wchar_t> GetName() const { return m_name; }
    virtual void SetName(const String::CSmartString<wchar_t>& name) { m_name = name; }
    virtual String::CSmartString<wchar_t> GetValue() const = 0;
    virtual void SetValue(const String::CSmartString<wchar_t>& text) = 0;

private:
    String::CSmartString<wchar_t> m_name;
};

// A text property; null and empty texts count as default too.
class XStringProperty : public PropertyHolder
{
public:
    XStringProperty() = default;
    explicit XStringProperty(const String::CSmartString<wchar_t>& defaultValue)
        : m_value(defaultValue), m_default(defaultValue)
    {
    }
    bool IsDefault() const override;
    String::CSmartString<wchar_t> GetValue() const override { return m_value; }
    void SetValue(const String::CSmartString<wchar_t>& text) override { m_value = text; }
    const String::CSmartString<wchar_t>& Get() const { return m_value; }
    void Set(const String::CSmartString<wchar_t>& value) { m_value = value; }
    // A node kind may settle its default only when it registers; the value stays.
    const String::CSmartString<wchar_t>& GetDefault() const { return m_default; }
    void SetDefault(const String::CSmartString<wchar_t>& value) { m_default = value; }

private:
    String::CSmartString<wchar_t> m_value;
    String::CSmartString<wchar_t> m_default;
};

// A 32-bit integer property; 2147483646 is "no value" and reads as "(NULL)".
class LongProperty : public PropertyHolder
{
public:
    static constexpr int kNullValue = 2147483646;

    LongProperty() = default;
    explicit LongProperty(int defaultValue) : m_value(defaultValue), m_default(defaultValue) {}
    bool IsDefault() const override { return m_value == m_default; }
    String::CSmartString<wchar_t> GetValue() const override;
    void SetValue(const String::CSmartString<wchar_t>& text) override;
    int Get() const { return m_value; }
    void Set(int value) { m_value = value; }
    int GetDefault() const { return m_default; }
    void SetDefault(int value) { m_default = value; }

private:
    int m_value = 0;
    int m_default = 0;
};

// A boolean property; "true"/"yes" and "false"/"no" in any case, else a number above 0.
class BoolProperty : public PropertyHolder
{
public:
    BoolProperty() = default;
    explicit BoolProperty(bool defaultValue) : m_value(defaultValue), m_default(defaultValue) {}
    bool IsDefault() const override { return m_value == m_default; }
    String::CSmartString<wchar_t> GetValue() const override;
    void SetValue(const String::CSmartString<wchar_t>& text) override;
    bool Get() const { return m_value; }
    void Set(bool value) { m_value = value; }

private:
    bool m_value = false;
    bool m_default = false;
};

} // namespace Containers2
} // namespace Quenta
