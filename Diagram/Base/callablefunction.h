#pragma once

#include <Diagram/Base/memberfunction.h>

#include <functional>
#include <type_traits>
#include <utility>

namespace Function {

// Any callable without arguments; a bool answer is recorded like that of the bound forms.
template <class R = void>
class CCallable : public CAbstract
{
public:
    explicit CCallable(std::function<R()> f) : m_function(std::move(f)) {}

    void Invoke() override
    {
        if (!m_function) {
            SetState(StateNotApplicable);
            return;
        }
        if constexpr (std::is_void_v<R>)
            m_function();
        else
            Detail::RecordResult(*this, m_function());
    }

private:
    std::function<R()> m_function;
};

} // namespace Function
