// Formatting extensions of a smart string: number texts with the shared format table.
#pragma once

namespace String {

template <class T>
class CSmartString;

template <class T>
class CSmartStringAdvancedFormat
{
public:
    // Replaces the text with the decimal form of value ("%d").
    void FormatInt(int value);
    // Replaces the text with value in the "%f" form.
    void FormatDouble(double value);

protected:
    CSmartStringAdvancedFormat() = default;
    CSmartStringAdvancedFormat(const CSmartStringAdvancedFormat&) = default;
    CSmartStringAdvancedFormat& operator=(const CSmartStringAdvancedFormat&) = default;

private:
    CSmartString<T>& Self();
};

} // namespace String
