#include <qnCore/qnCommon/castcache.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{

struct IShape {
    virtual ~IShape() = default;
};
struct INamed {
    virtual ~INamed() = default;
    int name = 1;
};
struct IColoured : virtual IShape {
    int colour = 2;
};
// The interfaces lie at other offsets in each type, the virtual base too.
struct CPlain : IShape {
};
struct CNamedShape : IShape, INamed {
};
struct CPadded : virtual IShape {
    double padding[3] = {};
};
struct CColouredNamed : CPadded, IColoured, INamed {
};
struct CNamedColoured : INamed, IColoured {
    char tail[40] = {};
};

} // namespace

// Types met one after another, again and in another order, give each the answer dynamic_cast
// gives: the remembered offset belongs to the type, not to the last object.
TEST(CachedCast, AnswersAsDynamicCastForEveryTypeMetInAnyOrder)
{
    std::vector<std::unique_ptr<IShape>> shapes;
    for (int round = 0; round < 3; ++round) {
        shapes.push_back(std::make_unique<CPlain>());
        shapes.push_back(std::make_unique<CNamedShape>());
        shapes.push_back(std::make_unique<CColouredNamed>());
        shapes.push_back(std::make_unique<CNamedColoured>());
        shapes.push_back(std::make_unique<CPadded>());
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            IShape* shape = shapes[pass == 0 ? i : shapes.size() - 1 - i].get();
            EXPECT_EQ(Quenta::CachedCast<INamed>(shape), dynamic_cast<INamed*>(shape)) << i;
            EXPECT_EQ(Quenta::CachedCast<IColoured>(shape), dynamic_cast<IColoured*>(shape)) << i;
            const IShape* constant = shape;
            EXPECT_EQ(Quenta::CachedCast<const INamed>(constant),
                      dynamic_cast<const INamed*>(constant))
                << i;
            if (INamed* named = Quenta::CachedCast<INamed>(shape)) {
                EXPECT_EQ(named->name, 1);
                // Across from one base to another and back.
                EXPECT_EQ(Quenta::CachedCast<IShape>(named), shape);
            }
        }
    }
    EXPECT_EQ(Quenta::CachedCast<INamed>(static_cast<IShape*>(nullptr)), nullptr);
}

// Each thread keeps its own answers.
TEST(CachedCast, ThreadsAnswerEachForItself)
{
    CNamedColoured a;
    CColouredNamed b;
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                IShape* shape = (i + t) % 2 == 0 ? static_cast<IShape*>(static_cast<IColoured*>(&a))
                                                 : static_cast<IShape*>(&b);
                if (Quenta::CachedCast<INamed>(shape) != dynamic_cast<INamed*>(shape))
                    ++wrong[size_t(t)];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}
