"""Catches a reference to a path that is not in the prefab before the engine refuses the file."""


def _paths(entry, path, out, nested):
    out.add(path)
    if "prefab" in entry:
        inner = nested.get(entry["prefab"])
        if inner is None:
            out.add(path + "/*")  # a prefab written by hand: its inside is the engine's to check
            return
        entry = inner
    for child in entry.get("children", []):
        name = child.get("name") or nested.get(child.get("prefab"), {}).get("name") or child["prefab"].rsplit("/", 1)[-1]
        _paths(child, (path + "/" if path else "") + name, out, nested)


def _refs(value, out):
    if isinstance(value, dict):
        if set(value) == {"ref"}:
            out.append(value["ref"])
        for v in value.values():
            _refs(v, out)
    elif isinstance(value, list):
        for v in value:
            _refs(v, out)


def _found(path, paths):
    steps = path.split("/")
    return path in paths or any("/".join(steps[:i]) + "/*" in paths for i in range(1, len(steps)))


def missing_refs(root, nested=None):
    """The reference paths of a prefab's root entry that name no object of it. `nested` maps the
    asset paths of generated prefabs to their root entries, so paths into their instances count."""
    nested = nested or {}
    paths, found = set(), []
    _paths(root, "", paths, nested)
    _refs(root, found)
    return [p for p in found if not _found(p, paths)]
