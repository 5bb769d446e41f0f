// Running mean of reported values.
#pragma once

#include <qnCore/qnDebug/loggerbase.h>

struct stLoggerAverageValue : public stLoggerBase
{
    stLoggerAverageValue() : count(0), average(0.0) {}

    void AddValue(double value);
    String::CSmartString<wchar_t> GetValueText() const override;
    String::CSmartString<wchar_t> GetTypeName() const override;

    int count;
    double average;
};
