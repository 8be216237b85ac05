#include "Random.h"

void TRandom::Randomize(const TTimeOfDay& Time) {
    Seed(uint32_t(((Time.Hour * 60 + Time.Minute) * 60 + Time.Second) * 1000 + Time.Millisecond));
}

int32_t TRandom::Random(int32_t Range) {
    if (Range < 1) return 0;
    // The distribution rejects draws past the last whole multiple of Range,
    // so every value is equally likely.
    std::uniform_int_distribution<int32_t> Draw(0, Range - 1);
    return Draw(FEngine);
}

TRandom& RandomSource() {
    static TRandom Source;
    return Source;
}

void Randomize() { RandomSource().Randomize(Platform().Clock().TimeOfDay()); }
