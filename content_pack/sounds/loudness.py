"""How loud a recording is, as the generator levels it and the checker checks it.

Active loudness is the power of the blocks that are not silence: a block
quieter than GATE_DB, or more than RELATIVE_GATE_DB under the loudest block,
is silence, so a word with long pauses around it reads as loud as the same
word said alone.
"""

import math
import warnings

with warnings.catch_warnings():
    warnings.simplefilter("ignore", DeprecationWarning)
    import audioop  # noqa: E402  (C speed for block levels; Debian 12's Python has it)

BLOCK_SECONDS = 0.02
GATE_DB = -60.0
RELATIVE_GATE_DB = 25.0


def active_db(data, rate):
    """Active loudness of 16-bit mono bytes in dBFS (-120 for silence)."""
    step = max(2, int(BLOCK_SECONDS * rate) * 2)
    powers = []
    for at in range(0, len(data) - step + 1, step):
        rms = audioop.rms(data[at:at + step], 2) / 32768
        powers.append(rms * rms)
    loudest = max(powers, default=0.0)
    if loudest <= 0:
        return -120.0
    floor = max(10 ** (GATE_DB / 10), loudest * 10 ** (-RELATIVE_GATE_DB / 10))
    active = [p for p in powers if p >= floor]
    return 10 * math.log10(sum(active) / len(active))
