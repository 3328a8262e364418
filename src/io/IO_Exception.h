#pragma once

// The error thrown by the typed readers and writers; byte-level operations never throw.
// Codes: -1 input ended inside a value, 2 length-prefixed UTF-8 string not convertible,
// 3 the target refused a byte or block, 4 text conversion failed.
class IO_Exception {
public:
    // Creates the exception carrying the given error code.
    explicit IO_Exception(int errorCode) : code(errorCode) {}

    // The error code the exception was thrown with.
    int GetCode() const { return code; }

    int code;
};
