// Told of every directory a file enumerator enters.
#pragma once

namespace Quenta {

class CFilePath;

class IFileEnumeratorNotifier
{
public:
    virtual ~IFileEnumeratorNotifier() {}
    virtual void OnDirectory(const CFilePath& directory) = 0;
};

} // namespace Quenta
