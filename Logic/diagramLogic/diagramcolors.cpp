#include <Logic/diagramLogic/diagramcolors.h>

#include <cstdint>

namespace Logic
{

namespace
{

int g_groupColorCounter = 0;

// The Windows C runtime's linear congruential generator, so colours match on every platform.
class CGroupColorGenerator
{
public:
    explicit CGroupColorGenerator(std::uint32_t seed) : m_state(seed) {}
    int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t m_state;
};

int PaleChannel(CGroupColorGenerator& generator)
{
    return generator.Next() % 15 + 240;
}

} // namespace

QColor& MakeRandomGroupColor(QColor& color)
{
    ++g_groupColorCounter;
    CGroupColorGenerator generator(static_cast<std::uint32_t>(g_groupColorCounter + 7000));
    const int blue = PaleChannel(generator);
    const int green = PaleChannel(generator);
    const int red = PaleChannel(generator);
    color.setRgb(red, green, blue, 255);
    return color;
}

QColor& MakeDefaultTextColor(QColor& color)
{
    color.setRgb(0, 0, 0, 255);
    return color;
}

QColor& MakeDefaultCommentBackgroundColor(QColor& color)
{
    color.setRgb(255, 255, 224, 255);
    return color;
}

} // namespace Logic
