// The game library; its modules arrive with the game's own issues.
namespace squadfire {
int GameLibraryVersion() { return 1; }
}  // namespace squadfire
