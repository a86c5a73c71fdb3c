#include "components/SzddExpansion.h"

#include "platform/DataCopy.h"
#include "platform/SysCalls.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mspack.h>
#include <unistd.h>

namespace orva {

namespace {

// The names by which the decompressor asks for its two files.
constexpr char sourceName[] = "source";
constexpr char expandedName[] = "expanded";

constexpr qint64 signatureSize = 8;
constexpr size_t outputBufferSize = size_t(1) << 20;

// A file as the decompressor sees it: the source, read straight from its descriptor, or the
// expanded copy, written through a buffer (the decompressor hands over one byte at a time).
struct Channel {
    int fd = -1;
    bool writing = false;
    quint64 limit = 0;    // writing: the expanded length the header gives
    quint64 accepted = 0; // writing: bytes taken from the decompressor
    std::unique_ptr<char[]> buffer;
    size_t buffered = 0;
};

bool flush(Channel& copy)
{
    if (copy.buffered == 0)
        return true;
    const int err = writeAll(copy.fd, copy.buffer.get(), qint64(copy.buffered));
    copy.buffered = 0;
    return err == 0;
}

// The decompressor's view of the file system: the two channels and nothing else.
struct ChannelSystem {
    mspack_system base; // first, so that the `self` the decompressor passes back is this
    Channel* source;
    Channel* copy;
};

Channel* channelOf(mspack_file* file)
{
    return reinterpret_cast<Channel*>(file);
}

mspack_file* openChannel(mspack_system* self, const char* name, int mode)
{
    auto* system = reinterpret_cast<ChannelSystem*>(self);
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(name, sourceName) == 0)
        return reinterpret_cast<mspack_file*>(system->source);
    if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, expandedName) == 0)
        return reinterpret_cast<mspack_file*>(system->copy);
    return nullptr;
}

void closeChannel(mspack_file*)
{
    // The descriptors belong to the caller.
}

int readSource(mspack_file* file, void* buffer, int bytes)
{
    const Channel* source = channelOf(file);
    if (source->writing || bytes < 0)
        return -1;
    // The decompressor takes a short read for the end of the file, so fill the request.
    int filled = 0;
    while (filled < bytes) {
        const ssize_t got =
            sys::read(source->fd, static_cast<char*>(buffer) + filled, size_t(bytes - filled));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += int(got);
    }
    return filled;
}

int writeCopy(mspack_file* file, void* data, int bytes)
{
    Channel* copy = channelOf(file);
    if (!copy->writing || bytes < 0)
        return -1;
    // More than the header's length means damage: refuse it rather than write it.
    if (copy->accepted + quint64(bytes) > copy->limit)
        return -1;
    if (copy->buffered + size_t(bytes) > outputBufferSize && !flush(*copy))
        return -1;
    if (size_t(bytes) > outputBufferSize) {
        if (writeAll(copy->fd, static_cast<const char*>(data), bytes) != 0)
            return -1;
    } else {
        std::memcpy(copy->buffer.get() + copy->buffered, data, size_t(bytes));
        copy->buffered += size_t(bytes);
    }
    copy->accepted += quint64(bytes);
    return bytes;
}

int seekSource(mspack_file* file, off_t offset, int mode)
{
    const Channel* source = channelOf(file);
    if (source->writing)
        return -1;
    int whence = SEEK_SET;
    switch (mode) {
    case MSPACK_SYS_SEEK_START:
        whence = SEEK_SET;
        break;
    case MSPACK_SYS_SEEK_CUR:
        whence = SEEK_CUR;
        break;
    case MSPACK_SYS_SEEK_END:
        whence = SEEK_END;
        break;
    default:
        return -1;
    }
    return sys::lseek(source->fd, offset, whence) < 0 ? -1 : 0;
}

off_t tellSource(mspack_file* file)
{
    const Channel* source = channelOf(file);
    return source->writing ? -1 : sys::lseek(source->fd, 0, SEEK_CUR);
}

void ignoreMessage(mspack_file*, const char*, ...) {}

void* allocate(mspack_system*, size_t bytes)
{
    return std::malloc(bytes);
}

void release(void* memory)
{
    std::free(memory);
}

void copyMemory(void* from, void* to, size_t bytes)
{
    std::memcpy(to, from, bytes);
}

struct DecompressorDeleter {
    void operator()(msszdd_decompressor* decompressor) const
    {
        mspack_destroy_szdd_decompressor(decompressor);
    }
};

} // namespace

ExpandOutcome expandSzdd(int inFd, qint64 inSize, int outFd)
{
    if (inSize < signatureSize) // too short to be anything but a plain file
        return ExpandOutcome::NotCompressed;

    int selftest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK)
        return ExpandOutcome::Failed;

    Channel source;
    source.fd = inFd;
    Channel copy;
    copy.fd = outFd;
    copy.writing = true;
    copy.buffer = std::make_unique<char[]>(outputBufferSize);
    ChannelSystem system{{openChannel, closeChannel, readSource, writeCopy, seekSource, tellSource,
                          ignoreMessage, allocate, release, copyMemory, nullptr},
                         &source,
                         &copy};
    const std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(
        mspack_create_szdd_decompressor(&system.base));
    if (!decompressor)
        return ExpandOutcome::Failed;

    msszddd_header* header = decompressor->open(decompressor.get(), sourceName);
    if (!header) {
        if (decompressor->last_error(decompressor.get()) != MSPACK_ERR_SIGNATURE)
            return ExpandOutcome::Failed;
        return sys::lseek(inFd, 0, SEEK_SET) == 0 ? ExpandOutcome::NotCompressed
                                                  : ExpandOutcome::Failed;
    }
    // The header holds an unsigned 32-bit length, whatever sign the library has given it.
    copy.limit = quint32(header->length);
    const int result = decompressor->extract(decompressor.get(), header, expandedName);
    decompressor->close(decompressor.get(), header);
    if (result != MSPACK_ERR_OK || !flush(copy) || copy.accepted != copy.limit)
        return ExpandOutcome::Failed;
    return ExpandOutcome::Expanded;
}

} // namespace orva
