// Expands an SZDD file with libmspack's own file handling (its default, stdio-based file
// system): the reference that `orva copy --expand` is measured against.
//   szdd-reference COMPRESSED EXPANDED
#include <mspack.h>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    int selftest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK)
        return 1;
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(nullptr);
    if (!decompressor)
        return 1;
    const int result = decompressor->decompress(decompressor, argv[1], argv[2]);
    mspack_destroy_szdd_decompressor(decompressor);
    return result == MSPACK_ERR_OK ? 0 : 1;
}
