// Drives the ring buffer with an operation stream decoded from the input and compares every
// answer and every byte with a plain queue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>

#include "io/io.h"

namespace {

// Runs a random sequence of operations on a ring buffer and on a deque that serves as the model,
// and aborts at the first difference, which the fuzzer reports as a crash. Script turns the input
// into an operation and a count per round. The expected answer is worked out from the model's size
// before the operation, then the model is changed to match. Both sizes are compared after every
// round, so a peek that consumed data would be caught as well.
void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The input, consumed byte by byte; zeros once it runs out.
struct Script {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    // Yielding zero at the end lets a round whose operation byte was the last one still finish,
    // with a count of 0.
    int next() { return at < size ? data[at++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script{data, size};
    IO_CircularBuffer ring;
    // Capacities run from 0 to 64. Zero is included on purpose of the checks below: such a ring is
    // full and empty at once.
    int capacity = script.next() % 65;
    check(ring.Open(capacity));
    std::deque<uint8_t> model;
    // Counts stay below 80, so a block always fits.
    uint8_t block[256];
    uint8_t nextByte = 0;

    while (!script.done()) {
        const int op = script.next() % 9;
        const int count = script.next() % 80;
        const int stored = static_cast<int>(model.size());
        switch (op) {
            case 0: {  // one byte in
                const int expected = stored == capacity ? -1 : 1;
                check(ring.Write(nextByte) == expected);
                if (expected == 1) {
                    model.push_back(nextByte);
                }
                // Advances even when the byte was refused, so a refused byte that got stored
                // anyway would differ from the model's next one.
                ++nextByte;
                break;
            }
            case 1: {  // a block in
                for (int i = 0; i < count; ++i) {
                    block[i] = nextByte++;
                }
                const int room = capacity - stored;
                // A full ring answers -1 even for a count of 0; otherwise the block is cut to the
                // room left. With capacity 10 and 7 stored, a block of 5 stores 3.
                const int expected = room == 0 ? -1 : (count < room ? count : room);
                check(ring.Write(block, count) == expected);
                for (int i = 0; i < expected; ++i) {
                    model.push_back(block[i]);
                }
                break;
            }
            case 2:    // one byte out
            case 3: {  // one byte peeked
                const int got = op == 2 ? ring.Read() : ring.PeekRead();
                // Bytes come back as 0 to 255, so a stored 255 stays distinct from the -1 of an
                // empty ring.
                check(got == (model.empty() ? -1 : model.front()));
                if (op == 2 && !model.empty()) {
                    model.pop_front();
                }
                break;
            }
            case 4:    // a block out
            case 5: {  // a block peeked
                const int got = op == 4 ? ring.Read(block, count) : ring.PeekRead(block, count);
                // As with writing, an empty ring gives -1 even for a count of 0, and a longer
                // request is cut to what is stored.
                const int expected = stored == 0 ? -1 : (count < stored ? count : stored);
                check(got == expected);
                for (int i = 0; i < got; ++i) {
                    check(block[i] == model[static_cast<size_t>(i)]);
                }
                if (op == 4) {
                    // The guard keeps the -1 of an empty ring from forming an iterator before the
                    // beginning.
                    model.erase(model.begin(), model.begin() + (got < 0 ? 0 : got));
                }
                break;
            }
            case 6: {  // skip
                // Skipping more than is stored still answers 0 and just empties the ring.
                check(ring.Skip(count) == 0);
                const int n = count < stored ? count : stored;
                model.erase(model.begin(), model.begin() + n);
                break;
            }
            case 7:  // stream answers that never change
                check(ring.Seek(count, count % 3) == -1);
                check(ring.GetPosition() == -1);
                break;
            default:  // reopen with a new capacity
                // Reopening discards the contents, so the model is cleared too. Counts of 65 to 79
                // wrap to capacities 0 to 14.
                capacity = count % 65;
                check(ring.Open(capacity));
                model.clear();
                break;
        }
        check(ring.GetInputSize() == static_cast<int>(model.size()));
        check(ring.GetOutputSize() == static_cast<int>(model.size()));
    }
    return 0;
}
