/*
 * Binds a member function, its object and its arguments into one call without parameters. Invoke
 * unpacks the stored arguments and hands a non-void result to RecordResult, which turns a bool
 * into the function's state.
 */
#pragma once

#include <Diagram/Geometry/abstractfunction.h>

#include <tuple>
#include <type_traits>
#include <utility>

namespace Function {

namespace Detail {
template <class R>
void RecordResult(CAbstract& f, R&& result)
{
    // A result of another type is dropped and leaves the state untouched.
    if constexpr (std::is_same_v<std::decay_t<R>, bool>)
        f.SetState(result ? StateTrue : StateFalse);
}
} // namespace Detail

// A member function bound to an object fixed at construction, with its arguments bound too.
template <class T, class R, class... A>
class CMember : public CAbstract
{
public:
    using Member = R (T::*)(A...);

    CMember(T* object, Member member, std::decay_t<A>... args)
        : m_object(object), m_member(member), m_args(std::move(args)...)
    {
    }

    void Invoke() override
    {
        if (!m_object || !m_member) {
            SetState(StateNotApplicable);
            return;
        }
        // The stored arguments are passed as lvalues, so what a reference parameter changes is
        // seen by the next Invoke.
        std::apply(
            [this](auto&... args) {
                if constexpr (std::is_void_v<R>)
                    (m_object->*m_member)(args...);
                else
                    Detail::RecordResult(*this, (m_object->*m_member)(args...));
            },
            m_args);
    }

    T* GetObject() const { return m_object; }

private:
    // Not owned: the object must still exist whenever Invoke runs.
    T* m_object;
    Member m_member;
    std::tuple<std::decay_t<A>...> m_args;
};

} // namespace Function
