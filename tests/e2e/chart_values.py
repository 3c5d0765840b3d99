"""The program's charts as the end-to-end tests make them on their own: MT19937
seeded with 0, each value its next output's top bits scaled to 0..300, 365 a
chart, as the program draws them."""


def chart_values(charts):
    """The first charts' values, from MT19937 seeded with 0 as the program's."""
    mt = [0] * 624
    for i in range(1, 624):
        mt[i] = (1812433253 * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
    index = 624

    def next_word():
        nonlocal index
        if index >= 624:
            for i in range(624):
                y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7FFFFFFF)
                mt[i] = mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)
            index = 0
        y = mt[index]
        index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y

    return [[(next_word() * 301) >> 32 for _ in range(365)] for _ in range(charts)]
