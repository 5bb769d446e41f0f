// Keeps the application's progress open while it lives.
#pragma once

namespace Quenta {

class CApplicationProgressHold
{
public:
    CApplicationProgressHold();
    ~CApplicationProgressHold();
    CApplicationProgressHold(const CApplicationProgressHold&) = delete;
    CApplicationProgressHold& operator=(const CApplicationProgressHold&) = delete;
};

} // namespace Quenta
