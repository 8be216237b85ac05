#pragma once
// The program's errors. Every error carries exactly one message. The
// program's own family is QevException with AC8Exception (image library,
// decoding, surfaces) and SMException (room changes, script parsing). The
// other classes stand for the platform's own errors, so that each handler can
// catch exactly what it means to catch.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const { return FMessage; }
    // Handlers append where an error passed through (" (GoRoom.B)").
    void AppendContext(const std::string& Text) { FMessage += Text; }

private:
    std::string FMessage;
};

class QevException : public Exception {
public:
    using Exception::Exception;
};

class AC8Exception : public QevException {
public:
    using QevException::QevException;
};

class SMException : public QevException {
public:
    using QevException::QevException;
};

// A text that is not a number where one was needed.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An object that is not of the class a checked conversion asked for.
class EInvalidCast : public Exception {
public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// A call of an operation that has no implementation in the object's class.
class EAbstractError : public Exception {
public:
    EAbstractError() : Exception("Abstract Error") {}
};

// The silent abort: ends an operation without any report.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A file that cannot be opened or created.
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};
// A read or write of a stream that came up short.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
