-- pandoc filter for the guide's HTML: a link to another guide's Markdown (guide.md,
-- guide.sk.md#keys) leads to that guide's HTML page, which is installed beside it.
function Link(link)
  link.target = link.target:gsub("^(guide[%w%.]-)%.md(#?.*)$", "%1.html%2")
  return link
end
