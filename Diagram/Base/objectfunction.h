#pragma once

#include <Diagram/Base/memberfunction.h>

#include <functional>
#include <type_traits>

// A function object that is called on an argument object the caller stores before each call.
template <class O>
class ObjectFunctionAbstract : public Function::CAbstract
{
public:
    O* GetArgument() const { return m_argument; }
    void SetArgument(O* argument) { m_argument = argument; }

private:
    O* m_argument = nullptr;
};

// Lookup policy that takes the argument itself as the target, cast at run time.
struct ObjectFunction_DynamicCast {
    template <class T, class O>
    static T* Get(O* argument)
    {
        if constexpr (std::is_base_of_v<T, O>)
            return argument;
        else
            return dynamic_cast<T*>(argument);
    }
};

// The family of function objects called on an argument of type O; the policy P finds the target
// of type T on the argument. Parameters after the target are bound at construction; a reference
// parameter keeps the reference.
template <class O, class P>
class ObjectFunction
{
public:
    template <class X = O>
    using CAbstract = ObjectFunctionAbstract<X>;

    template <class T, class R, class... A>
    class CMember : public ObjectFunctionAbstract<O>
    {
    public:
        using Member = R (T::*)(A...);

        explicit CMember(Member member, A... args) : m_member(member), m_args(args...) {}

        void Invoke() override
        {
            T* target = P::template Get<T>(this->GetArgument());
            if (!target) {
                this->SetState(Function::StateNotApplicable);
                return;
            }
            std::apply(
                [this, target](auto&... args) {
                    if constexpr (std::is_void_v<R>)
                        (target->*m_member)(args...);
                    else
                        Function::Detail::RecordResult(*this, (target->*m_member)(args...));
                },
                m_args);
        }

    private:
        Member m_member;
        std::tuple<A...> m_args;
    };

    template <class T, class R, class... A>
    class CStatic : public ObjectFunctionAbstract<O>
    {
    public:
        using Static = std::function<R(T*, A...)>;

        explicit CStatic(Static function, A... args)
            : m_function(std::move(function)), m_args(args...)
        {
        }

        void Invoke() override
        {
            T* target = P::template Get<T>(this->GetArgument());
            if (!target || !m_function) {
                this->SetState(Function::StateNotApplicable);
                return;
            }
            std::apply(
                [this, target](auto&... args) {
                    if constexpr (std::is_void_v<R>) {
                        m_function(target, args...);
                    } else {
                        R result = m_function(target, args...);
                        if constexpr (std::is_same_v<R, bool>)
                            m_result = result;
                        Function::Detail::RecordResult(*this, result);
                    }
                },
                m_args);
        }

        bool GetResult() const { return m_result; }

    private:
        Static m_function;
        std::tuple<A...> m_args;
        bool m_result = false;
    };
};
