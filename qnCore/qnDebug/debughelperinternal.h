// The debug helper's logger map.
#pragma once

#include <qnCore/qnCommon/demangle.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDebug/debughelper.h>
#include <qnCore/qnDebug/loggerbase.h>

#include <map>
#include <typeinfo>

namespace Quenta {

class CDebugHelper::CDebugHelperInternal
{
public:
    ~CDebugHelperInternal() { Clear(); }

    // The logger of that name, created when missing; a logger of another kind throws.
    template <class T> T& GetLogger(const wchar_t* name)
    {
        const String::CSmartString<wchar_t> key(name);
        auto it = m_loggers.find(key);
        if (it == m_loggers.end()) {
            T* logger = new T();
            m_loggers[key] = logger;
            return *logger;
        }
        T* logger = dynamic_cast<T*>(it->second);
        if (logger == nullptr) {
            QN_THROW(Quenta::exception()
                     << errinfo_message_header(String::CSmartString<wchar_t>(L"Invalid debug logger"))
                     << MakeErrorMessage("Can't cast logger [%s] to type [%s]",
                                         DemangleTypeName(typeid(stLoggerBase*)).c_str(),
                                         DemangleTypeName(typeid(T)).c_str()));
        }
        return *logger;
    }

    void Clear()
    {
        for (auto& entry : m_loggers)
            delete entry.second;
        m_loggers.clear();
    }

    std::map<String::CSmartString<wchar_t>, stLoggerBase*> m_loggers;
};

} // namespace Quenta
