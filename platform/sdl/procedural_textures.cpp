#include "platform/sdl/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace of::sdl {
namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A star or a speck of dust: a Gaussian spot of light.
struct Splat {
  float x, y, radius, bright;
  Rgba tint;
};

// Pixels are written premultiplied-free: colour stays the star's, alpha carries the brightness.
void storeRow(const Rgba* row, int w, uint8_t* o) {
  for (int x = 0; x < w; ++x, o += 4) {
    const Rgba& p = row[x];
    // No light reached it (most of a starfield): the pixel is still all zero bits, seen in one
    // compare of its bytes rather than four of floats.
    static constexpr Rgba kDark{};
    if (std::memcmp(&p, &kDark, sizeof p) == 0 || (p.a <= 0 && p.r == 0 && p.g == 0 && p.b == 0)) {
      std::memset(o, 0, 4);
      continue;
    }
    float a = std::clamp(p.a, 0.0f, 1.0f);
    // Colour of the brightest contribution, normalised so faint stars are not grey.
    float m = std::max({p.r, p.g, p.b, 1e-6f});
    o[0] = static_cast<uint8_t>(std::clamp(p.r / m, 0.0f, 1.0f) * 255);
    o[1] = static_cast<uint8_t>(std::clamp(p.g / m, 0.0f, 1.0f) * 255);
    o[2] = static_cast<uint8_t>(std::clamp(p.b / m, 0.0f, 1.0f) * 255);
    o[3] = static_cast<uint8_t>(a * 255);
  }
}

// Adds one splat's light to the rows [y0, y1) held in band (row y0 first).
void splat(std::vector<Rgba>& band, int w, int y0, int y1, const Splat& sp) {
  int r = std::min(static_cast<int>(std::ceil(sp.radius * 3)), 7);
  int fx = static_cast<int>(std::floor(sp.x)), fy = static_cast<int>(std::floor(sp.y));
  const float k = -1.0f / (2 * sp.radius * sp.radius);
  // Only the rows of this band and the columns inside the picture are tried: the same light,
  // summed in the same order, without the exponentials and tests of pixels it never reaches.
  int dyLo = std::max(-r, y0 - fy), dyHi = std::min(r, y1 - 1 - fy);
  int dxLo = std::max(-r, -fx), dxHi = std::min(r, w - 1 - fx);
  if (dyLo > dyHi || dxLo > dxHi) return;
  float alongX[15], alongY[15];
  for (int d = dxLo; d <= dxHi; ++d) {
    float ddx = fx + d + 0.5f - sp.x;
    alongX[d + r] = std::exp(ddx * ddx * k);
  }
  for (int d = dyLo; d <= dyHi; ++d) {
    float ddy = fy + d + 0.5f - sp.y;
    alongY[d + r] = sp.bright * std::exp(ddy * ddy * k);
  }
  for (int dy = dyLo; dy <= dyHi; ++dy) {
    Rgba* row = band.data() + static_cast<size_t>(fy + dy - y0) * w;
    const float vy = alongY[dy + r];
    for (int dx = dxLo; dx <= dxHi; ++dx) {
      float v = vy * alongX[dx + r];
      if (v < 1.0f / 512) continue;
      Rgba& p = row[fx + dx];
      p.r += sp.tint.r * v;
      p.g += sp.tint.g * v;
      p.b += sp.tint.b * v;
      p.a = 1 - (1 - p.a) * (1 - std::min(v, 1.0f));
    }
  }
}

// Paints splats (in their order) band by band, so the light is summed in floats for 64 rows at a
// time rather than for the whole picture; a finishing step may then add to each row.
struct BandPainter {
  static constexpr int kRows = 64;
  int w = 0, h = 0;
  std::vector<Splat> splats;
  // Each band is handed only the splats whose rows reach it, in their order, so a pixel sums the
  // same light in the same order as if every splat were tried against every band.
  std::vector<std::vector<uint32_t>> reaching;
  std::vector<Rgba> band;
  SDL_Surface* surface = nullptr;
  int nextRow = 0;

  BandPainter(int width, int height, std::vector<Splat> all) : w(width), h(height), splats(std::move(all)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    reaching.resize(static_cast<size_t>((h + kRows - 1) / kRows));
    for (size_t i = 0; i < splats.size(); ++i) {
      const Splat& sp = splats[i];
      int r = std::min(static_cast<int>(std::ceil(sp.radius * 3)), 7);
      int fy = static_cast<int>(std::floor(sp.y));
      for (int y = fy - r; y <= fy + r; ++y) {
        if (y < 0 || y >= h) continue;
        std::vector<uint32_t>& list = reaching[static_cast<size_t>(y / kRows)];
        if (list.empty() || list.back() != i) list.push_back(static_cast<uint32_t>(i));
      }
    }
    band.resize(static_cast<size_t>(w) * kRows);
  }
  ~BandPainter() { SDL_FreeSurface(surface); }
  BandPainter(const BandPainter&) = delete;
  BandPainter& operator=(const BandPainter&) = delete;

  bool done() const { return !surface || nextRow >= h; }
  // Paints up to `bands` more bands.
  template <typename Finish>
  void paint(int bands, Finish finish) {
    for (; bands > 0 && !done(); --bands) {
      int y0 = nextRow, y1 = std::min(h, y0 + kRows);
      std::fill(band.begin(), band.end(), Rgba{});
      for (uint32_t i : reaching[static_cast<size_t>(y0 / kRows)]) splat(band, w, y0, y1, splats[i]);
      for (int y = y0; y < y1; ++y) {
        Rgba* row = band.data() + static_cast<size_t>(y - y0) * w;
        finish(y, row);
        storeRow(row, w, static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      }
      nextRow = y1;
    }
  }
  SDL_Surface* take() {
    SDL_Surface* out = surface;
    surface = nullptr;
    return out;
  }
};

// A starfield is nearly all dark: the light is summed only at the pixels a star reaches (a few
// percent of them), star by star in their order, as a band painter sums it, and every other pixel
// stays the clear one the surface starts as. The same picture, bit for bit, without a float
// for every pixel to clear and read back.
SDL_Surface* paintSparse(int w, int h, const std::vector<Splat>& splats) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);  // all zero
  if (!surface) return nullptr;
  std::vector<uint32_t> slot(static_cast<size_t>(w) * static_cast<size_t>(h), 0);  // 1 + index into lit
  std::vector<Rgba> lit;
  std::vector<uint32_t> where;
  for (const Splat& sp : splats) {
    // Light that runs off one edge comes back in at the other, so the field tiles without a seam.
    int r = std::min(static_cast<int>(std::ceil(sp.radius * 3)), 7);
    int fx = static_cast<int>(std::floor(sp.x)), fy = static_cast<int>(std::floor(sp.y));
    const float k = -1.0f / (2 * sp.radius * sp.radius);
    float alongX[15], alongY[15];
    for (int d = -r; d <= r; ++d) {
      float ddx = fx + d + 0.5f - sp.x, ddy = fy + d + 0.5f - sp.y;
      alongX[d + r] = std::exp(ddx * ddx * k);
      alongY[d + r] = sp.bright * std::exp(ddy * ddy * k);
    }
    for (int dy = -r; dy <= r; ++dy) {
      int y = ((fy + dy) % h + h) % h;
      const float vy = alongY[dy + r];
      for (int dx = -r; dx <= r; ++dx) {
        float v = vy * alongX[dx + r];
        if (v < 1.0f / 512) continue;
        int x = ((fx + dx) % w + w) % w;
        uint32_t at = static_cast<uint32_t>(y) * static_cast<uint32_t>(w) + static_cast<uint32_t>(x);
        uint32_t& n = slot[at];
        if (n == 0) {
          lit.push_back({});
          where.push_back(at);
          n = static_cast<uint32_t>(lit.size());
        }
        Rgba& p = lit[n - 1];
        p.r += sp.tint.r * v;
        p.g += sp.tint.g * v;
        p.b += sp.tint.b * v;
        p.a = 1 - (1 - p.a) * (1 - std::min(v, 1.0f));
      }
    }
  }
  auto* pixels = static_cast<uint8_t*>(surface->pixels);
  for (size_t i = 0; i < lit.size(); ++i) {
    uint32_t y = where[i] / static_cast<uint32_t>(w), x = where[i] % static_cast<uint32_t>(w);
    storeRow(&lit[i], 1, pixels + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) + x * 4);
  }
  return surface;
}

}  // namespace

SDL_Surface* makeStarfield(int w, int h, uint32_t seed) {
  std::vector<Splat> splats;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0, 1);
  const Rgba tints[] = {{1, 1, 1, 1}, {0.75f, 0.85f, 1, 1}, {1, 0.9f, 0.75f, 1}, {0.8f, 0.8f, 1, 1}};
  int count = w * h / 900;
  for (int i = 0; i < count; ++i) {
    float big = u(rng);
    float radius = big > 0.97f ? 1.3f + u(rng) : 0.45f + u(rng) * 0.4f;
    float bright = 0.25f + u(rng) * (big > 0.97f ? 1.0f : 0.6f);
    float x = u(rng) * w, y = u(rng) * h;
    splats.push_back({x, y, radius, bright, tints[rng() % 4]});
  }
  if (w <= 0 || h <= 0) return nullptr;
  return paintSparse(w, h, splats);
}

struct GalaxyPainter::Plan {
  int size;
  std::vector<float> tight, wide;  // the core's two Gaussians, each a product of a row and a column factor
  BandPainter bands;

  Plan(int n, std::vector<Splat> splats, std::vector<float> t, std::vector<float> wd)
      : size(n), tight(std::move(t)), wide(std::move(wd)), bands(n, n, std::move(splats)) {}
  void paint(int count) {
    bands.paint(count, [&](int y, Rgba* row) {
      for (int x = 0; x < size; ++x) {
        auto ux = static_cast<size_t>(x), uy = static_cast<size_t>(y);
        float v = tight[uy] * tight[ux] * 0.95f + wide[uy] * wide[ux] * 0.18f;
        Rgba& p = row[x];
        p.r += v;
        p.g += v * 0.92f;
        p.b += v * 0.8f;
        p.a = 1 - (1 - p.a) * (1 - std::min(v, 1.0f));
      }
    });
  }
};

GalaxyPainter::GalaxyPainter(int size, uint32_t seed, float starShare) {
  std::vector<Splat> splats;
  splats.reserve(static_cast<size_t>(size) * 61);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(0, 1);
  std::normal_distribution<float> n(0, 1);
  const float c = size * 0.5f, maxR = size * 0.46f;
  const int arms = 2;
  const float twist = 2.6f;  // radians of winding from core to rim
  // Arm dust: points scattered along logarithmic-ish spirals.
  const int dust = size * 60, young = size / 4;
  for (int i = 0, end = starShare < 1 ? static_cast<int>(dust * starShare) : dust; i < end; ++i) {
    float t = std::pow(u(rng), 0.8f);
    float r = t * maxR;
    int arm = static_cast<int>(rng() % arms);
    float angle = arm * 6.2831853f / arms + t * twist * 3.14159f + n(rng) * 0.28f * (1.1f - t);
    float jitter = n(rng) * size * 0.018f;
    float x = c + std::cos(angle) * r + jitter, y = c + std::sin(angle) * r + n(rng) * size * 0.018f;
    Rgba tint = t < 0.25f ? Rgba{1, 0.9f, 0.75f, 1} : Rgba{0.7f, 0.8f, 1, 1};
    float radius = 0.6f + u(rng) * 0.8f;
    splats.push_back({x, y, radius, 0.05f + 0.12f * (1 - t), tint});
  }
  // A few bright young stars in the arms, and the glowing core.
  for (int i = 0, end = starShare < 1 ? static_cast<int>(young * starShare) : young; i < end; ++i) {
    float t = 0.2f + u(rng) * 0.75f;
    float angle = (rng() % arms) * 6.2831853f / arms + t * twist * 3.14159f + n(rng) * 0.15f;
    splats.push_back({c + std::cos(angle) * t * maxR, c + std::sin(angle) * t * maxR, 0.7f, 0.8f, {0.85f, 0.9f, 1, 1}});
  }
  std::vector<float> tight(static_cast<size_t>(size)), wide(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) {
    float d = (i + 0.5f - c) / maxR;
    tight[static_cast<size_t>(i)] = std::exp(-d * d * 28.0f);
    wide[static_cast<size_t>(i)] = std::exp(-d * d * 4.0f);
  }
  plan_ = std::make_unique<Plan>(size, std::move(splats), std::move(tight), std::move(wide));
}

GalaxyPainter::~GalaxyPainter() = default;

bool GalaxyPainter::paint(int bands) {
  plan_->paint(bands);
  return plan_->bands.done();
}

SDL_Surface* GalaxyPainter::take() { return plan_->bands.done() ? plan_->bands.take() : nullptr; }

SDL_Surface* makeGalaxy(int size, uint32_t seed, float starShare) {
  GalaxyPainter painter(size, seed, starShare);
  painter.paint(size);
  return painter.take();
}

}  // namespace of::sdl
