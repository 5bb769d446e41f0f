#include <qnOrm/utility/ormObjectFactory/ormobjectfactory.h>

#include <tests/qnOrm/ormtestgraph.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace OrmTestGraph;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef Orm::COrmObjectFactory<MM> CFactory;

TEST(COrmObjectFactory, CreatesTheRowsClassByTheTagsName)
{
    CFactory factory;
    factory.RegisterOrmObject<TM::Parent, CGParent>();
    factory.RegisterOrmObject<TM::Child, CGChild>();
    EXPECT_EQ(2u, factory.GetCount());

    std::unique_ptr<Orm::IOrmObject> pParent(factory.CreateOrmObject(StaticTypeOf<TM::Parent>()));
    std::unique_ptr<Orm::IOrmObject> pOther(factory.CreateOrmObject(StaticTypeOf<TM::Parent>()));
    EXPECT_NE(nullptr, dynamic_cast<CGParent*>(pParent.get()));
    EXPECT_NE(pParent.get(), pOther.get());
    std::unique_ptr<Orm::IOrmObject> pChild(factory.CreateOrmObject(StaticTypeOf<TM::Child>()));
    EXPECT_NE(nullptr, dynamic_cast<CGChild*>(pChild.get()));
}

TEST(COrmObjectFactory, AnotherRowUnderOneAddressReplacesTheFirst)
{
    CFactory factory;
    factory.RegisterOrmObject<TM::Parent, CGChild>();
    factory.RegisterOrmObject<TM::Parent, CGParent>();
    EXPECT_EQ(1u, factory.GetCount());
    std::unique_ptr<Orm::IOrmObject> pObject(factory.CreateOrmObject(StaticTypeOf<TM::Parent>()));
    EXPECT_NE(nullptr, dynamic_cast<CGParent*>(pObject.get()));
}

TEST(COrmObjectFactory, NamesThatAreNoKeyFailTheSameWayForObjectsAndArrays)
{
    CFactory factory;
    factory.RegisterOrmObject<TM::Parent, CGParent>();
    const std::string copy = StaticTypeOf<TM::Parent>();
    for (const char* name : {copy.c_str(), StaticTypeOf<TM::Node>(), "Ünknown"}) {
        Failure object = CatchFailure([&] { factory.CreateOrmObject(name); });
        EXPECT_EQ("CreateOrmObject failed", object.title);
        EXPECT_EQ("Unknown class name [" + std::string(name) + "]", object.detail);
        Failure array = CatchFailure([&] { factory.CreateOrmObjectArray(name); });
        EXPECT_EQ("CreateOrmObject failed", array.title);
        EXPECT_EQ(object.detail, array.detail);
    }
    Failure null = CatchFailure([&] { factory.CreateOrmObject(nullptr); });
    EXPECT_EQ("Unknown class name [(NULL)]", null.detail);
    EXPECT_FALSE(factory.HasRow(copy.c_str()));
    EXPECT_EQ(1u, factory.GetCount());
}

TEST(COrmObjectFactory, AnArrayTakesOnlyItsRowsClass)
{
    CFactory factory;
    factory.RegisterOrmObject<TM::Parent, CGParent>();
    Orm::COrmObjectCollectionContainer list;
    CFactory::TArray* pArray = factory.CreateOrmObjectArray(StaticTypeOf<TM::Parent>());
    list = pArray;
    EXPECT_EQ(0u, list.GetCount());
    pArray->Add(new CGParent());
    std::unique_ptr<CGChild> pChild(new CGChild());
    Failure failure = CatchFailure([&] { pArray->Add(pChild.get()); });
    EXPECT_EQ("Convert from TBaseObject failed", failure.title);
    EXPECT_EQ(1u, list.GetCount());
}

} // namespace
