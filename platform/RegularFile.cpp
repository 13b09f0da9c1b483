#include "RegularFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string systemReason(int error) {
    return std::strerror(error);
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The extended attribute that holds a file's access list (the rights of named users and groups).
constexpr const char* AccessListAttribute = "system.posix_acl_access";

std::vector<std::string> attributeNames(const std::string& path) {
    std::string list(1024, '\0');
    ssize_t size = ::listxattr(path.c_str(), list.data(), list.size());
    if (size < 0 && errno == ERANGE) {
        size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0) return {};
        list.resize(static_cast<std::size_t>(size));
        size = ::listxattr(path.c_str(), list.data(), list.size());
    }
    if (size <= 0) return {};
    std::vector<std::string> names;
    for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
        names.emplace_back(list.c_str() + at);
        at += names.back().size() + 1;
    }
    return names;
}

std::string attribute(const std::string& path, const std::string& name, bool& found) {
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
    found = size >= 0;
    if (size <= 0) return {};
    std::string value(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
    found = got >= 0;
    value.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return value;
}
} // namespace

void TakeOverFileRights(int newFile, const std::string& oldPath) {
    struct stat old {};
    if (::stat(oldPath.c_str(), &old) != 0) return; // a new name
    // Root may give both, another user a group of their own; what may not be given stays this
    // user's, as on any new file. A save by root (a script run with sudo) would otherwise leave a
    // user's file root's and the user locked out of it.
    [[maybe_unused]] const bool given = ::fchown(newFile, old.st_uid, old.st_gid) == 0 ||
                                        ::fchown(newFile, static_cast<uid_t>(-1), old.st_gid) == 0;
    // What other programs note on the file goes with it, while the new file can still be written
    // (the old one's mode may not let its owner write). An attribute this user may not set (a
    // security label) stays the new file's own.
    std::string accessList;
    bool hasAccessList = false;
    for (const std::string& name : attributeNames(oldPath)) {
        bool found = false;
        const std::string value = attribute(oldPath, name, found);
        if (!found) continue;
        if (name == AccessListAttribute) {
            accessList = value;
            hasAccessList = true;
            continue;
        }
        ::fsetxattr(newFile, name.c_str(), value.data(), value.size(), 0);
    }
    // After the owner: a change of owner clears the set-id bits.
    [[maybe_unused]] const int moded = ::fchmod(newFile, old.st_mode & 07777);
    // With an access list the mode's group bits are its mask, so the list, set last, gives the
    // group its own rights back. A list the new file took from its folder's default is not the
    // old file's.
    if (hasAccessList)
        ::fsetxattr(newFile, AccessListAttribute, accessList.data(), accessList.size(), 0);
    else
        ::fremovexattr(newFile, AccessListAttribute);
}

bool ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& reason) {
    struct stat st {};
    // Looked at before opening: opening a device can itself act on it (a serial line's modem lines).
    if (::stat(path.c_str(), &st) != 0) {
        reason = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = kindOf(st.st_mode);
        return false;
    }
    // Without waiting, and checked again on what was opened, in case the name changed hands.
    const Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = kindOf(st.st_mode);
        return false;
    }
    bytes.assign(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(d.fd, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = systemReason(errno);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

ReadOutcome ReadImageBytes(const std::string& path, std::uint8_t* image, std::size_t size,
                           std::string& reason) {
    std::string data;
    if (!ReadRegularFile(path, size, data, reason)) return ReadOutcome::Failed;
    if (data.size() < size) return ReadOutcome::TooShort;
    std::memcpy(image, data.data(), size);
    return ReadOutcome::Ok;
}

std::string WriteTarget(const std::string& path, std::string& reason) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return path;
        reason = systemReason(errno);
        return {};
    }
    if (S_ISLNK(st.st_mode)) {
        if (::stat(path.c_str(), &st) != 0) {
            reason = errno == ENOENT ? std::string("it is a link to nothing") : systemReason(errno);
            return {};
        }
        if (!S_ISREG(st.st_mode)) {
            reason = kindOf(st.st_mode);
            return {};
        }
        const std::unique_ptr<char, decltype(&std::free)> named(::realpath(path.c_str(), nullptr),
                                                                &std::free);
        if (!named) {
            reason = systemReason(errno);
            return {};
        }
        return named.get();
    }
    if (!S_ISREG(st.st_mode)) {
        reason = kindOf(st.st_mode);
        return {};
    }
    return path;
}

bool MayReplace(const std::string& target, std::string& reason) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return true;
    reason = systemReason(errno);
    return false;
}

bool WriteRegularFile(const std::string& path, const std::string& bytes, std::string& reason) {
    const std::string target = WriteTarget(path, reason);
    if (target.empty() || !MayReplace(target, reason)) return false;
    std::string temporary = target + ".XXXXXX";
    const Descriptor d{::mkstemp(temporary.data())};
    if (d.fd < 0) {
        reason = systemReason(errno);
        return false;
    }
    const auto fail = [&reason, &temporary](int error) {
        reason = systemReason(error);
        ::unlink(temporary.c_str());
        return false;
    };
    for (std::size_t put = 0; put < bytes.size();) {
        const ssize_t n = ::write(d.fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        put += static_cast<std::size_t>(n);
    }
    if (::fsync(d.fd) != 0) return fail(errno);
    // A file replaced keeps its rights (a private one stays private); a new one is readable as a
    // file the user saves would be.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        TakeOverFileRights(d.fd, target);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(d.fd, 0666 & ~mask) != 0) return fail(errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
    return true;
}

void LetWritesBeyondTheSizeLimitFail() {
    std::signal(SIGXFSZ, SIG_IGN);
}
