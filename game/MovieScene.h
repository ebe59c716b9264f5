// The opening and the closing movie.
#pragma once

class MovieScene {
 public:
  int surfacesReady = 0;
  int assetsLoaded = 0;
  int movieNumber = 0;  // 1 the opening movie, 2 the closing movie

  void update(int movie);
  void createSurfaces();
  void releaseSurfaces();
  void loadAssets();
  void freeAssets();
  void release();
  void handleInput();
  void draw();

  // The movie file of movieNumber (null for other numbers) and the scene after it.
  const char* moviePath() const;
  int nextSceneId() const;
};

extern MovieScene g_movieScene;
