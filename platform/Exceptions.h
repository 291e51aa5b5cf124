// Exceptions of the component library, with its own (French) texts.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Base of every exception the application error handler reports by its text.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file cannot be opened for reading.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& fileName)
        : Exception("Impossible d'ouvrir le fichier " + fileName) {}
};

// A file cannot be created or written.
class EFCreateError : public Exception {
public:
    explicit EFCreateError(const std::string& fileName)
        : Exception("Impossible de créer le fichier " + fileName) {}
};

// An index outside a string list.
class EStringListError : public Exception {
public:
    explicit EStringListError(int index)
        : Exception("Index de liste hors limites (" + std::to_string(index) + ")") {}
};

// A registry value cannot be written.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// A form that is already visible is shown modally.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace platform
