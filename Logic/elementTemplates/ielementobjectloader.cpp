/*
 * Keeps one process-wide factory pointer and makes loaders through it, turning both an unset
 * factory and a null result into exceptions, so callers need no null test.
 */
#include <Logic/elementTemplates/ielementobjectloader.h>

#include <qnCore/qnCommon/exception.h>

#include <atomic>

namespace Logic
{

namespace
{
// Constant-initialised, so a static initialiser elsewhere can already register a factory.
std::atomic<IElementObjectLoader::TFactory> g_factory{nullptr};
} // namespace

void IElementObjectLoader::SetFactory(TFactory factory)
{
    g_factory.store(factory);
}

IElementObjectLoader::TFactory IElementObjectLoader::GetFactory()
{
    return g_factory.load();
}

std::unique_ptr<IElementObjectLoader>
IElementObjectLoader::Create(Quenta::Orm::IOrmEntityManager& manager, bool bCreateNewObjects)
{
    // Read once, so the pointer tested is the pointer called.
    const TFactory factory = GetFactory();
    if (factory == nullptr) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"No project loader is registered for element templates"));
    }
    std::unique_ptr<IElementObjectLoader> loader = factory(manager, bCreateNewObjects);
    if (!loader) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"The project loader factory made no loader"));
    }
    return loader;
}

} // namespace Logic
