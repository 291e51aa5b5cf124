// The one object of an interface that the program installs and its modules reach. Reaching it
// before one is installed is a fault of the program, which then ends saying what is missing.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace platform {

template <class TObject> class TInstalled {
public:
    explicit constexpr TInstalled(const char* missing) : Missing(missing) {}

    void Set(TObject* object) { Object = object; }

    TObject& Get() const {
        if (Object == nullptr) {
            std::fprintf(stderr, "%s\n", Missing);
            std::abort();
        }
        return *Object;
    }

private:
    const char* Missing;
    TObject* Object = nullptr;
};

} // namespace platform
