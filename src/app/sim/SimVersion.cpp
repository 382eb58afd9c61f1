// The simulator library needs at least one source of its own while it grows.
namespace qf {
int SimFormatVersion() {
    return 1;
}
} // namespace qf
