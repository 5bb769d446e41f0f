#pragma once

#include <Diagram/Base/objectfunction.h>

#include <qnCore/qnCommon/castcache.h>

#include <array>
#include <cstdint>

// The hierarchy walk: one step runs up to four bound functions on an object and descends into its
// children before or after them, to a given depth.
template <class O>
class WalkThroughHierarchyBase
{
public:
    // Finds the target of type T on the visited object by interface lookup.
    struct Hierarchy_DynamicCast {
        template <class T, class X>
        static T* Get(X* argument)
        {
            return argument ? argument->template GetInterface<T>() : nullptr;
        }
    };

    // The unit the walk calls: kind 1 passes the visited object, kind 2 calls without it.
    struct FunctionBinding {
        int32_t kind = 0;
        ObjectFunctionAbstract<O>* passing = nullptr;
        Function::CAbstract* fixed = nullptr;

        void SetPassing(ObjectFunctionAbstract<O>* f)
        {
            kind = 1;
            passing = f;
            fixed = nullptr;
        }
        void SetFixed(Function::CAbstract* f)
        {
            kind = 2;
            passing = nullptr;
            fixed = f;
        }
        static FunctionBinding Passing(ObjectFunctionAbstract<O>* f)
        {
            FunctionBinding b;
            b.SetPassing(f);
            return b;
        }
        static FunctionBinding Fixed(Function::CAbstract* f)
        {
            FunctionBinding b;
            b.SetFixed(f);
            return b;
        }
    };

    struct WalkContext {
        FunctionBinding* pre1 = nullptr;
        FunctionBinding* pre2 = nullptr;
        FunctionBinding* post1 = nullptr;
        FunctionBinding* post2 = nullptr;
        int32_t mode = 1;
        int32_t depth = -1;
        // Step flags the children's walk passes on: 0 for a disabled walker, so that it calls
        // nothing anywhere in the tree, not only on the start object.
        unsigned childFlags = 15;
    };

    // Implemented by what holds children: the walk descends through it.
    class IWalkThroughAble
    {
    public:
        virtual void Walk(WalkContext& context) = 0;

    protected:
        ~IWalkThroughAble() = default;
    };

    // One, two or three bindings with the mode, an enabled flag and the depth; passed by value.
    struct Walker {
        std::array<FunctionBinding, 3> bindings{};
        int count = 0;
        int32_t mode = 1;
        bool enabled = true;
        int32_t depth = -1;

        Walker(FunctionBinding a, int32_t m = 1, bool on = true, int32_t d = -1)
            : bindings{a, FunctionBinding(), FunctionBinding()}, count(1), mode(m), enabled(on),
              depth(d)
        {
        }
        Walker(FunctionBinding a, FunctionBinding b, int32_t m = 1, bool on = true, int32_t d = -1)
            : bindings{a, b, FunctionBinding()}, count(2), mode(m), enabled(on), depth(d)
        {
        }
        Walker(FunctionBinding a, FunctionBinding b, FunctionBinding c, int32_t m = 1,
               bool on = true, int32_t d = -1)
            : bindings{a, b, c}, count(3), mode(m), enabled(on), depth(d)
        {
        }
    };

    // Runs one bound function; false only when it answered false (state 3) or is unset.
    static bool CallBinding(FunctionBinding& binding, O* object)
    {
        int32_t state;
        if (binding.kind == 1 && binding.passing) {
            binding.passing->SetArgument(object);
            binding.passing->Invoke();
            state = binding.passing->GetState();
        } else if (binding.kind == 2 && binding.fixed) {
            binding.fixed->Invoke();
            state = binding.fixed->GetState();
        } else {
            return false;
        }
        return state == Function::StateNone || state == Function::StateNotApplicable ||
               state == Function::StateTrue;
    }

    static void WalkStep(O* object, WalkContext& context, unsigned flags)
    {
        if (context.pre1 && (flags & 0x1) && !CallBinding(*context.pre1, object)) {
            if (context.mode == 2 && context.post1 && context.post2)
                CallBinding(*context.post2, object);
            return;
        }
        if (context.pre2 && (flags & 0x2) && !CallBinding(*context.pre2, object))
            return;
        if (auto* walkable = Quenta::CachedCast<IWalkThroughAble>(object)) {
            if (context.depth == -1) {
                walkable->Walk(context);
            } else if (context.depth > 0) {
                --context.depth;
                walkable->Walk(context);
                ++context.depth;
            }
        }
        if (context.post1 && (flags & 0x4) && !CallBinding(*context.post1, object))
            return;
        if (context.post2 && (flags & 0x8))
            CallBinding(*context.post2, object);
    }

    static void Walk(O* object, Walker walker)
    {
        WalkContext context;
        context.mode = walker.mode;
        context.depth = walker.depth;
        FunctionBinding* a = &walker.bindings[0];
        FunctionBinding* b = &walker.bindings[1];
        FunctionBinding* c = &walker.bindings[2];
        const bool forward = walker.mode == 1;
        switch (walker.count) {
        case 1:
            (forward ? context.pre1 : context.post2) = a;
            break;
        case 2:
            context.pre1 = b;
            (forward ? context.pre2 : context.post2) = a;
            break;
        default:
            if (forward) {
                context.pre1 = a;
                context.pre2 = b;
                context.post2 = c;
            } else {
                context.pre1 = b;
                context.post1 = c;
                context.post2 = a;
            }
            break;
        }
        context.childFlags = walker.enabled ? 15u : 0u;
        WalkStep(object, context, context.childFlags);
    }
};
