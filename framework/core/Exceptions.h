#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// The framework's failure family. Program code lets these escape to the one Invoke boundary,
// where the application object decides whether the loop goes on.
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message = "RuntimeException")
        : std::runtime_error(message)
    {
    }
};

class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const std::string& message = "NilObjectException")
        : RuntimeException(message)
    {
    }
};

class IOException : public RuntimeException {
public:
    explicit IOException(const std::string& message = "IOException")
        : RuntimeException(message)
    {
    }
};

class XmlException : public RuntimeException {
public:
    explicit XmlException(const std::string& message = "XmlException")
        : RuntimeException(message)
    {
    }
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const std::string& message = "OutOfBoundsException")
        : RuntimeException(message)
    {
    }
};

} // namespace fw
